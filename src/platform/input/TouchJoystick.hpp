#pragma once
// The on-screen joystick: the first pointer that lands on its area drives it; `position` is that
// pointer's place relative to the area's centre, -1..1 on both axes (x right, y up), and 0 when it
// lets go. It counts taps and is disabled like the touch button. `knob_picture` is drawn at the
// position.
#include "platform/input/TouchControl.hpp"

namespace kl {

class TouchJoystick : public TouchControl {
 public:
  static constexpr const char* kTypeName = "TouchJoystick";
  static void reflect(TypeBuilder<TouchJoystick>& t);

  AssetRef<Texture> knob_picture;
  Vec2 position{0.0f};

  TouchJoystick* as_joystick() override { return this; }

 protected:
  void pointer_landed(int id, Vec2 p, Vec4 area) override;
  void pointer_held(int id, Vec2 p, Vec4 area) override;
  void pointer_lifted(int id) override;
  void reset() override;

 private:
  void follow(Vec2 p, Vec4 area);
  int driver_ = 0;
  bool driven_ = false;
};

}  // namespace kl
