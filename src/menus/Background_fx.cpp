/*
 * Reads a stored text setting on each update and switches one scene object to match, doing nothing
 * when no object is set.
 */
#include "menus/Background_fx.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

void Background_fx::reflect(TypeBuilder<Background_fx>& t) {
  t.field("Background_Sound", &Background_fx::Background_Sound);
}

void Background_fx::on_update() {
  if (!Background_Sound) return;
  Background_Sound->set_active(engine().prefs().get_string(keys::SoundStatus) != keys::True);
}

}  // namespace kl
