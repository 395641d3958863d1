/*
 * Polls touches and mouse button 0 each frame and turns them into presses and releases. A press
 * sets flags kept by the derived class, whose physics step acts on them; a release clears them and
 * stops the body.
 */
#include "showcase/JoystickBench.hpp"

#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

bool JoystickBench::inside(const Ref<ScreenImage>& element, Vec2 point) const {
  const ScreenImage* e = element.get();
  if (!e) return false;
  Scene* scene = engine().scene();
  // The main camera decides the hit when there is one; otherwise the picture tests the point
  // itself.
  if (Camera* cam = scene ? Camera::main(*scene) : nullptr) return cam->screen_point_hit(*e, point);
  return e->hit_test(point);
}

void JoystickBench::press(Vec2 point, bool by_touch) {
  // The struct holds references, so writing to this local changes the derived class's flags.
  Flags f = flags();
  // Three independent tests: overlapping pictures would press both.
  if (inside(guiLeft, point)) {
    engine().log().info("Touching Left Control");
    f.moveLeft = true;
    if (by_touch) side_touched(true);
  }
  if (inside(guiRight, point)) {
    engine().log().info("Touching Right Control");
    f.moveRight = true;
    if (by_touch) side_touched(false);
  }
  if (inside(guiJump, point)) {
    engine().log().info("Touching Jump Control");
    f.doJump = true;
  }
}

void JoystickBench::release() {
  Flags f = flags();
  f.moveLeft = f.moveRight = f.doJump = false;
  stop_body();
}

void JoystickBench::on_update() {
  Input& input = engine().input();
  for (const Touch& touch : input.touches()) {
    if (touch.phase == TouchPhase::began) press(touch.position, true);
    // Any finger lifting releases all three controls, whichever it pressed.
    if (touch.phase == TouchPhase::ended) release();
  }
  // Handled after the touches, so a mouse release also clears a flag that a touch set in this
  // frame.
  if (input.mouse_down(0)) press(input.mouse_position(), false);
  if (input.mouse_up(0)) release();
}

}  // namespace kl
