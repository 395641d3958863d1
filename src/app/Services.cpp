#include "app/Services.hpp"

#include "platform/core/Engine.hpp"

namespace kl {

void install_services(Engine& engine, bool headless) {
  (void)engine;
  (void)headless;
}

}  // namespace kl
