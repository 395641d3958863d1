#pragma once
// The touch joystick bench on a 2D body: the side pictures push the body sideways and cross-fade
// the model to a walk when a finger presses them; the jump picture pushes it up until it rises fast
// enough.
#include "showcase/JoystickBench.hpp"

namespace kl {

class Joystick2dTouchTest : public JoystickBench {
 public:
  static constexpr const char* kTypeName = "Joystick2dTouchTest";
  static void reflect(TypeBuilder<Joystick2dTouchTest>& t);

  bool moveLeft = false, moveRight = false, doJump = false;

  void on_physics_step() override;

 protected:
  Flags flags() override { return Flags{moveLeft, moveRight, doJump}; }
  void side_touched(bool left) override;
  void stop_body() override;
};

}  // namespace kl
