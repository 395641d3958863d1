#include "platform/system/InstallSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/system/HeadlessOs.hpp"
#include "platform/system/PlatformOs.hpp"
#include "platform/system/SystemService.hpp"

namespace kl {

void install_system(Engine& engine, bool headless) {
  std::unique_ptr<OsBridge> os;
  if (headless)
    os = std::make_unique<HeadlessOs>();
  else
    os = make_platform_os();
  engine.add_system(std::make_unique<SystemService>(std::move(os)));
}

}  // namespace kl
