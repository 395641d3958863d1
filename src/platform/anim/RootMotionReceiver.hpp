#pragma once
// A component that moves its object itself when the Animator on the same object has animated:
// derive from this beside Component. While one is present the Animator moves nothing; the receiver
// reads Animator::delta_position() (the root joint's movement of this step) and does what it wants.
namespace kl {

class Animator;

class RootMotionReceiver {
 public:
  virtual ~RootMotionReceiver() = default;
  // After every animation step of the Animator on this object (not while the time scale is 0).
  virtual void on_animator_move(Animator& animator) = 0;
};

}  // namespace kl
