/*
 * Finds the animator once at start, then each update turns the meter into a bool and writes it
 * only on a change. A missing `powerBar` counts as not ready.
 */
#include "fight/SpecialMeterLink.hpp"


namespace kl {

void SpecialMeterLink::reflect(TypeBuilder<SpecialMeterLink>& t) {
  t.field("Bot", &SpecialMeterLink::Bot).field("powerBar", &SpecialMeterLink::powerBar);
}

void SpecialMeterLink::on_start() {
  if (SceneObject* bot = Bot.get()) anim_ = dynamic_cast<Animator*>(bot->get_component(Animator::kTypeName));
}

void SpecialMeterLink::on_update() {
  if (!anim_) return;
  const PowerBar* bar = powerBar.get();
  const bool ready = bar && bar->P1_power_hit > kFull;
  if (anim_->get_bool(kReady) != ready) anim_->set_bool(kReady, ready);
}

}  // namespace kl
