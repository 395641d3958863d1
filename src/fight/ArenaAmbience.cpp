/*
 * Polls the stored music switch at the start and on every update, and touches the bed only when
 * its state differs from the switch.
 */
#include "fight/ArenaAmbience.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

void ArenaAmbience::reflect(TypeBuilder<ArenaAmbience>& t) { t.field("bed", &ArenaAmbience::bed); }

void ArenaAmbience::on_start() { follow_switch(); }

void ArenaAmbience::on_update() { follow_switch(); }

void ArenaAmbience::follow_switch() {
  if (!bed) return;
  bool on = engine().prefs().get_string(keys::MusicOn) == keys::True;
  if (bed->active_self() != on) bed->set_active(on);
}

}  // namespace kl
