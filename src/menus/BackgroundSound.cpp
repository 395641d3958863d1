/*
 * Copies the stored music switch onto an object's active state each update, so a changed setting
 * shows without any notification.
 */
#include "menus/BackgroundSound.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

void BackgroundSound::reflect(TypeBuilder<BackgroundSound>& t) { t.field("musicOff", &BackgroundSound::musicOff); }

void BackgroundSound::on_update() {
  if (!musicOff) return;
  musicOff->set_active(engine().prefs().get_string(keys::MusicOn) != keys::True);
}

}  // namespace kl
