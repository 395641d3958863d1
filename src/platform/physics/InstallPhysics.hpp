#pragma once
// Adds the physics service to an engine: the collider, mover and body component types and the world.
#include "platform/EngineInternal.hpp"
namespace kl {
class Engine;
void install_physics(Engine& engine, bool headless);
}  // namespace kl
