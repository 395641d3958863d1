#pragma once
// The player's fighter for a bool-driven state machine: punch, kick and block are held signals
// ("Punching", "Kick", "Block") that follow their input every frame it is read, and only the walks
// use move codes (9 forward, 10 backward, written when they differ and never set back). All five
// inputs are tested in every such frame. A hit reaction raises "GetHitting"; the winner raises
// "Celebrate"; no hit effect appears and the menu's own sound switch is not heard. Everything else
// (timers, limb arming, motion, facing, the round's end, the probe, strikes taken) is the player
// controller's.
#include "fight/PlayerRelativeControl.hpp"

namespace kl {

class PlayerRelativeControlMy : public PlayerRelativeControl {
 public:
  static constexpr const char* kTypeName = "PlayerRelativeControlMy";
  static void reflect(TypeBuilder<PlayerRelativeControlMy>& t);

  PlayerRelativeControlMy() { backwardSpeed = 4.0f; }

 protected:
  void input_dispatch(Vec3& movement) override;
  void hit_pushed() override;
  const char* winner_bool() const override;
  bool heeds_menu_sound_switch() const override { return false; }

 private:
  // Arms the hands or the feet with the strike tag (the others neutral) and plays the attack sound.
  void strike(bool feet);
};

}  // namespace kl
