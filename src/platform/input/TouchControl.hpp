#pragma once
// What the on-screen touch button and joystick share: a place on the screen, pictures, the tap count
// and the disable operation.
//
// Place: `rect` [x, y, w, h] in screen pixels when its size is above 0; otherwise anchored: `anchor`
// is a point of the screen as fractions ((0, 0) top-left, (1, 1) bottom-right), `offset` goes from
// there to the control's centre and `size` is its width and height, in units of a 1280 x 800 screen
// scaled evenly by the real screen's height (or in pixels when `scale_with_screen` is false).
//
// Tap count: 1 when a pointer first lands on the control, and a tap window of `tap_window` seconds
// (0.3) opens then; further landings inside the window raise the count without extending it; when the
// window ends the count is 0, even while a finger stays. The count is writable. The window counts
// unscaled seconds: it measures the player's finger, so a pause (time scale 0) neither holds a tap nor
// lets taps made on the pause screen pile up for the moment play resumes. Every finger is tracked on
// its own; the mouse presses the control too, as a pointer of its own (never as a touch).
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

class Input;
class TouchJoystick;

class TouchControl : public Component {
 public:
  // Scene fields.
  Vec4 rect{0.0f};              // x, y, w, h in screen pixels; used when w and h are above 0
  Vec2 anchor{0.0f};
  Vec2 offset{0.0f};
  Vec2 size{120.0f, 120.0f};
  bool scale_with_screen = true;
  AssetRef<Texture> picture;
  AssetRef<Texture> pressed_picture;  // shown while held (null: the picture, darkened)
  Vec4 color{1.0f};
  float tap_window = 0.3f;
  int tap_count = 0;            // writable

  // The control's rectangle on a screen of that size: x, y, width, height in pixels.
  Vec4 screen_rect(int screen_width, int screen_height) const;
  // Held by at least one pointer that landed on it.
  bool is_pressed() const { return !pointers_.empty(); }
  // Turns the control off: no taps, no drawing, count and position back to 0.
  void disable();
  // The joystick this control is, or null for a button (the GUI asks every frame: no cast).
  virtual TouchJoystick* as_joystick() { return nullptr; }

  // The input service calls this once per frame, after input, with the unscaled time of the frame.
  void update(const Input& input, double now, int screen_width, int screen_height);
  void on_disable() override;

  template <class T>
  static void reflect_common(TypeBuilder<T>& t) {
    t.field("rect", &T::rect);
    t.field("anchor", &T::anchor);
    t.field("offset", &T::offset);
    t.field("size", &T::size);
    t.field("scale_with_screen", &T::scale_with_screen);
    t.field("picture", &T::picture);
    t.field("pressed_picture", &T::pressed_picture);
    t.field("color", &T::color);
    t.field("tap_window", &T::tap_window);
    t.field("tap_count", &T::tap_count);
    t.operation("disable", &T::disable);
  }

 protected:
  static constexpr int kMousePointer = -1;
  // A pointer landed on the control / is held (position on screen) / was lifted.
  virtual void pointer_landed(int, Vec2, Vec4) {}
  virtual void pointer_held(int, Vec2, Vec4) {}
  virtual void pointer_lifted(int) {}
  virtual void reset() {}
  std::vector<int> pointers_;  // pointers that landed on it and are still down, in landing order

 private:
  void tap(double now);
  bool window_open_ = false;
  double window_end_ = 0.0;
};

}  // namespace kl
