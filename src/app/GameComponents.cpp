#include "app/GameComponents.hpp"

#include "fight/PowerBar.hpp"
#include "fight/StandInFighters.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace kl {

void register_game_components(ComponentRegistry& registry) {
  registry.add<PowerBar>();
  registry.add<StandInFighters>();
}

}  // namespace kl
