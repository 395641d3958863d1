#include "app/Services.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/InstallPhysics.hpp"

namespace kl {

void install_services(Engine& engine, bool headless) {
  install_physics(engine, headless);
}

}  // namespace kl
