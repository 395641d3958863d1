#pragma once
// Adds the system service over `os`, the platform's bridge (null: a headless run's, which starts no
// browser and has no camera). The app's wiring picks the bridge.
#include "platform/EngineInternal.hpp"
#include <memory>

namespace kl {
class Engine;
class OsBridge;
void install_system(Engine& engine, std::unique_ptr<OsBridge> os);
}  // namespace kl
