/*
 * Polls the match for `Win_bool` and acts on it once: winning in the scene for n = 1 stores 1
 * under the prefix plus "2". The loop leaves out the last level, which has no successor.
 */
#include "fight/OlderLadderUnlock.hpp"

#include <string>

#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

void OlderLadderUnlock::reflect(TypeBuilder<OlderLadderUnlock>& t) { t.field("match", &OlderLadderUnlock::match); }

void OlderLadderUnlock::on_update() {
  PowerBar* bar = match.get();
  if (done_ || !bar || !bar->Win_bool) return;
  done_ = true;
  const std::string scene = engine().scenes().current_name();
  for (int n = 0; n + 1 < scenes::OlderLevels; ++n)
    if (scene == scenes::older_level_scene(n)) engine().prefs().set_int(keys::LevelPrefix + std::to_string(n + 1), 1);
}

}  // namespace kl
