/*
 * Registers the system service with the engine, putting the headless bridge in place of a null
 * one.
 */
#include "platform/system/InstallSystem.hpp"

#include "platform/core/Engine.hpp"
#include "platform/system/HeadlessOs.hpp"
#include "platform/system/SystemService.hpp"

namespace kl {

void install_system(Engine& engine, std::unique_ptr<OsBridge> os) {
  if (!os) os = std::make_unique<HeadlessOs>();
  engine.add_system(std::make_unique<SystemService>(std::move(os)));
}

}  // namespace kl
