#include "app/GameComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"

namespace kl {

void register_game_components(ComponentRegistry& registry) {
  (void)registry;  // the game's components join here as they are written
}

}  // namespace kl
