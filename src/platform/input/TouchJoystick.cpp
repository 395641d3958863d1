/*
 * Turns the driving pointer's place into a position, through the hooks that TouchControl::update()
 * calls. Other pointers are ignored while one drives, and a finger already down does not take over
 * when the driver lifts: a new landing is needed.
 */
#include "platform/input/TouchJoystick.hpp"

#include <algorithm>

namespace kl {

void TouchJoystick::reflect(TypeBuilder<TouchJoystick>& t) {
  reflect_common(t);
  t.field("knob_picture", &TouchJoystick::knob_picture);
  t.field("position", &TouchJoystick::position);
}

void TouchJoystick::follow(Vec2 p, Vec4 r) {
  const Vec2 half(r.z * 0.5f, r.w * 0.5f);
  const Vec2 center(r.x + half.x, r.y + half.y);
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  // Screen y grows downward, hence the swapped subtraction. In an area 200 wide, 50 pixels right
  // of centre gives x = 0.5.
  position = Vec2(std::clamp((p.x - center.x) / half.x, -1.0f, 1.0f), std::clamp((center.y - p.y) / half.y, -1.0f, 1.0f));
}

void TouchJoystick::pointer_landed(int id, Vec2 p, Vec4 r) {
  if (driven_) return;
  driven_ = true;
  driver_ = id;
  follow(p, r);
}

void TouchJoystick::pointer_held(int id, Vec2 p, Vec4 r) {
  if (driven_ && id == driver_) follow(p, r);
}

void TouchJoystick::pointer_lifted(int id) {
  if (!driven_ || id != driver_) return;
  driven_ = false;
  position = Vec2(0.0f);
}

void TouchJoystick::reset() {
  driven_ = false;
  position = Vec2(0.0f);
}

}  // namespace kl
