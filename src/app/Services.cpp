#include "app/Services.hpp"

#include "platform/anim/InstallAnim.hpp"
#include "platform/core/Engine.hpp"

namespace kl {

void install_services(Engine& engine, bool headless) {
  install_anim(engine, headless);
}

}  // namespace kl
