/*
 * Turns at most one pointer a frame into sideways movement: a drag moves the strip by the
 * pointer's delta, and a quick release leaves a velocity that fades out. `selected` carries the
 * gesture from frame to frame. At -1 it lets a release start a glide and lets the glide run; a new
 * press sets it to 1, which ends the glide in that same frame.
 */
#include "menus/ScrollBar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core.hpp"

namespace kl {

void ScrollBar::reflect(TypeBuilder<ScrollBar>& t) {
  t.field("speed", &ScrollBar::speed)
      .field("resetDistance", &ScrollBar::resetDistance)
      .field("initialDistance", &ScrollBar::initialDistance)
      .field("isVertical", &ScrollBar::isVertical)
      .field("init", &ScrollBar::init)
      .field("sweeep", &ScrollBar::sweeep)
      .field("selected", &ScrollBar::selected)
      .field("scrollVelocity", &ScrollBar::scrollVelocity)
      .field("timeTouchPhaseEnded", &ScrollBar::timeTouchPhaseEnded)
      .field("deltaPosX", &ScrollBar::deltaPosX);
}

void ScrollBar::move_by(float dx) {
  Vec3 p = transform().position();
  p.x = std::clamp(p.x + dx, kMinX, kMaxX);
  transform().set_position(p);
}

// The one pointer the strip follows this frame: a single finger, or else the mouse's left button
// (the desktop has no fingers; the strip reads the mouse as its own drag, not as a touch).
bool ScrollBar::pointer(Touch& out) const {
  const Input& input = engine().input();
  if (input.touch_count() == 1) {
    out = input.touches()[0];
    return true;
  }
  // Two or more fingers give no pointer at all; the mouse does not stand in for them.
  if (input.touch_count() != 0) return false;
  out = Touch{};
  out.position = input.mouse_position();
  out.delta_position = input.mouse_delta();
  out.delta_time = engine().time().unscaled_delta_time;
  if (input.mouse_down(0)) out.phase = TouchPhase::began;
  else if (input.mouse_up(0)) out.phase = TouchPhase::ended;
  else if (input.mouse_held(0)) out.phase = out.delta_position.x != 0.0f || out.delta_position.y != 0.0f ? TouchPhase::moved : TouchPhase::stationary;
  else return false;
  return true;
}

void ScrollBar::on_update() {
  const float now = static_cast<float>(engine().time().time);
  Touch touch;
  if (pointer(touch)) {
    switch (touch.phase) {
      case TouchPhase::began:
        selected = 1;
        break;
      case TouchPhase::moved:
        selected = -1;
        move_by(touch.delta_position.x);
        deltaPosX = touch.delta_position.x;
        break;
      case TouchPhase::ended:
        if (selected < 0) {
          // The speed comes from the last moved frame, cut to a whole number and divided by 5: 20
          // pixels over 0.0625 s give 320, then 64 units per second. A last movement under 10
          // pixels starts no glide.
          if (std::fabs(deltaPosX) >= 10.0f && touch.delta_time > 0.0f)
            scrollVelocity = static_cast<int>(deltaPosX / touch.delta_time) / 5;
          timeTouchPhaseEnded = now;
        } else {
          engine().log().info("Player selected row " + std::to_string(selected));
        }
        break;
      default:
        break;
    }
  }
  if (scrollVelocity != 0 && selected == -1) {
    // The glide slows evenly over 5 s: a velocity of 300 moves at 150 after 2.5 s, and from 5 s on
    // adds nothing.
    float t = std::clamp((now - timeTouchPhaseEnded) / 5.0f, 0.0f, 1.0f);
    float glide = static_cast<float>(scrollVelocity) * (1.0f - t);
    move_by(glide * engine().time().delta_time);
  } else {
    scrollVelocity = 0;
  }
}

}  // namespace kl
