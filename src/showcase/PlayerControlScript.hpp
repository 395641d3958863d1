#pragma once
// The demo fighter: named buttons become one-step bool parameters of its state machine, the two
// movement axes become "Speed" and "Direction", seven sliders pick each move family's variant, and
// the fighter walks itself when the state machine reports root motion.
//
// A press counts in the physics steps of its frame. A frame that runs no physics step (one in six at
// 60 frames a second) would lose it, so such a press counts in the next physics step instead; and a
// bool left up by an earlier frame is lowered before this frame's animation step, so a move that
// restarts on every press starts once per press.
#include <array>

#include "platform/anim.hpp"
#include "platform/core.hpp"

namespace kl {

class Animator;

class PlayerControlScript : public Component, public RootMotionReceiver {
 public:
  static constexpr const char* kTypeName = "PlayerControlScript";
  static void reflect(TypeBuilder<PlayerControlScript>& t);

  float meshMoveSpeed = 4.0f;  // reset every physics step: 3 advancing, 2 otherwise
  float animSpeed = 1.5f;      // the state machine's playback speed
  Animator* anim = nullptr;    // found on start

  void on_start() override;
  void on_physics_step() override;
  void on_update() override;
  void on_gui() override;
  void on_animator_move(Animator& animator) override;

  static constexpr int kButtonCount = 9;

 private:
  std::array<bool, kButtonCount> pending_{};  // went down in a frame without a physics step
  int steps_this_frame_ = 0;
};

}  // namespace kl
