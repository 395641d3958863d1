/*
 * Hands the game's own component types to the component registry that the caller passes in; it
 * keeps no state of its own.
 */
#include "app/GameComponents.hpp"

#include "fight/AI_Bot.hpp"
#include "fight/Announcement.hpp"
#include "fight/EffectLifetime.hpp"
#include "fight/FightDebugView.hpp"
#include "fight/Fix_XYZ.hpp"
#include "fight/IgnoreCollision.hpp"
#include "fight/PlayerRelativeControl.hpp"
#include "fight/PowerBar.hpp"
#include "fight/SmoothFollow.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace kl {

// Takes one add call per type, so a further component needs both its header above and its own line
// here.
void register_game_components(ComponentRegistry& registry) {
  registry.add<PowerBar>();
  registry.add<PlayerRelativeControl>();
  registry.add<AI_Bot>();
  registry.add<Announcement>();
  registry.add<SmoothFollow>();
  registry.add<Fix_XYZ>();
  registry.add<IgnoreCollision>();
  registry.add<EffectLifetime>();
  registry.add<FightDebugView>();
}

}  // namespace kl
