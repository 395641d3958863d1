/*
 * Dresses the costume object once, at the start, in the stored bot colour, with 0 as the fallback;
 * without a costume object nothing happens.
 */
#include "fight/BotCostume.hpp"

#include "fight/practicePlayer.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

void BotCostume::reflect(TypeBuilder<BotCostume>& t) {
  t.field("costume", &BotCostume::costume).field("colours", &BotCostume::colours);
}

void BotCostume::on_start() {
  if (SceneObject* c = costume.get()) practicePlayer::dress(engine(), *c, colours, engine().prefs().get_int(keys::BotColor, 0));
}

}  // namespace kl
