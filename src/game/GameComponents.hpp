#pragma once
// Registers every component of the game with the engine.
namespace kl {
class ComponentRegistry;
void register_game_components(ComponentRegistry& registry);
}  // namespace kl
