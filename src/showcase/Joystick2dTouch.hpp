#pragma once
// The touch joystick bench on a 3D body. Its three flags belong to the process, not to the
// component: a scene left with a control held starts the next one with it still set. Each physics
// step a side is held starts another walk routine on the model.
#include "showcase/JoystickBench.hpp"

namespace kl {

class Joystick2dTouch : public JoystickBench {
 public:
  static constexpr const char* kTypeName = "Joystick2dTouch";
  static void reflect(TypeBuilder<Joystick2dTouch>& t);

  static bool moveLeft, moveRight, doJump;

  void on_physics_step() override;
  // The defender routine on this bench's model: the clip, then "Idle2" over 0.5 s.
  Routine PlayActionGetHit(float inputTime, std::string animationName);

 protected:
  Flags flags() override { return Flags{moveLeft, moveRight, doJump}; }
  void stop_body() override;
};

}  // namespace kl
