#pragma once
// What the two touch joystick benches share: three screen-space pictures (left, right, jump) read
// by touch or mouse, the flags they set and the release on any touch end or mouse button up.
// Only the beginning of a touch counts: a finger that slides onto a picture presses nothing.
#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

class JoystickBench : public Component {
 public:
  Ref<ScreenImage> guiLeft, guiRight, guiJump;
  Ref<SceneObject> animationObject;  // the model with the walk clips
  float moveSpeed = 5.0f;            // sideways, units per second
  float jumpForce = 50.0f;           // upward force per physics step while jumping
  float maxJumpVelocity = 2.0f;      // the force stops once the body rises this fast

  void on_update() override;

 protected:
  struct Flags {
    bool& moveLeft;
    bool& moveRight;
    bool& doJump;
  };
  template <class T>
  static void reflect_common(TypeBuilder<T>& t) {
    t.field("guiLeft", &JoystickBench::guiLeft)
        .field("guiRight", &JoystickBench::guiRight)
        .field("guiJump", &JoystickBench::guiJump)
        .field("animationObject", &JoystickBench::animationObject)
        .field("moveSpeed", &JoystickBench::moveSpeed)
        .field("jumpForce", &JoystickBench::jumpForce)
        .field("maxJumpVelocity", &JoystickBench::maxJumpVelocity);
  }
  virtual Flags flags() = 0;
  // A touch (not the mouse) set a side's flag.
  virtual void side_touched(bool left) { (void)left; }
  // Release: the body stops.
  virtual void stop_body() = 0;

 private:
  void press(Vec2 point, bool by_touch);
  void release();
  bool inside(const Ref<ScreenImage>& element, Vec2 point) const;
};

}  // namespace kl
