#include "app/Services.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/InstallRender.hpp"

namespace kl {

void install_services(Engine& engine, bool headless) {
  install_render(engine, headless);
}

}  // namespace kl
