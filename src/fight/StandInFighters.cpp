#include "fight/StandInFighters.hpp"

#include "platform/core/Engine.hpp"

namespace kl {

void StandInFighters::reflect(TypeBuilder<StandInFighters>& t) {
  t.field("powerBar", &StandInFighters::powerBar).field("strike", &StandInFighters::strike).field("Die", &StandInFighters::Die);
}

void StandInFighters::decide(bool won) {
  Die = true;
  start_routine(won ? powerBar->uWin() : powerBar->uLose());
}

void StandInFighters::on_start() {
  if (powerBar) powerBar->set_enabled(true);
}

void StandInFighters::on_update() {
  PowerBar* bar = powerBar.get();
  if (!bar || Die) return;
  Input& in = engine().input();
  if (bar->start) {
    if (in.key_down(Key::F7)) bar->SetPower_p2(strike);
    if (in.key_down(Key::F8)) bar->SetPower_p1(strike);
  }
  if (in.key_down(Key::F9)) return decide(true);
  if (in.key_down(Key::F10)) return decide(false);
  // The player's order: its own power first, then the opponent's, then the clock; a tie on time
  // goes to the opponent.
  if (bar->P1_power < 0.3f) return decide(false);
  if (bar->P2_power > 0.7f) return decide(true);
  if (bar->Time_Over) decide(bar->P1_power > 1.0f - bar->P2_power);
}

}  // namespace kl
