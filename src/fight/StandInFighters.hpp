#pragma once
// Stands in for the two fighters of a fight scene until they are in place: applies the player's
// round-end rule each frame and starts the match controller's round-end routine on itself, once.
// Keys for trying the match by hand: F7 hurts the opponent, F8 hurts the player, F9 wins the round,
// F10 loses it.
#include "fight/PowerBar.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class StandInFighters : public Component {
 public:
  static constexpr const char* kTypeName = "StandInFighters";
  static void reflect(TypeBuilder<StandInFighters>& t);

  Ref<PowerBar> powerBar;
  float strike = 0.12f;  // damage of one F7 / F8 strike
  bool Die = false;      // the round is decided

  // Hands the scene over to the match, as the fight start does: the match controller comes on.
  void on_start() override;
  void on_update() override;

 private:
  void decide(bool won);
};

}  // namespace kl
