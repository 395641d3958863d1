/*
 * The first enable only sets `loaded_`; each later one plays `music` if it is linked.
 */
#include "menus/MusicSwitchGate.hpp"

namespace kl {

void MusicSwitchGate::reflect(TypeBuilder<MusicSwitchGate>& t) { t.field("music", &MusicSwitchGate::music); }

void MusicSwitchGate::on_enable() {
  if (loaded_ && music) music->play();
  loaded_ = true;
}

void MusicSwitchGate::on_disable() {
  if (music) music->stop();
}

}  // namespace kl
