/*
 * Turns each frame's touches and mouse state into the list of pointers held on the control and a
 * tap count. update() closes an expired window first, then sends landings through tap() and the
 * pointer hooks that a subclass may override. A pointer is taken only if it lands inside the
 * rectangle, and then stays held wherever it moves until it lifts.
 */
#include "platform/input/TouchControl.hpp"

#include <algorithm>

#include "platform/input/Input.hpp"

namespace kl {

namespace {

// Right and bottom edges are excluded, so two controls sharing an edge never both take the same
// point.
bool inside(Vec4 r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w; }

}  // namespace

Vec4 TouchControl::screen_rect(int screen_width, int screen_height) const {
  if (rect.z > 0.0f && rect.w > 0.0f) return rect;
  // On a screen 1600 pixels high the unit is 2, so a size of 120 covers 240 pixels.
  const float unit = scale_with_screen ? static_cast<float>(screen_height) / 800.0f : 1.0f;
  const Vec2 center(anchor.x * static_cast<float>(screen_width) + offset.x * unit,
                    anchor.y * static_cast<float>(screen_height) + offset.y * unit);
  const Vec2 s = size * unit;
  return Vec4(center.x - s.x * 0.5f, center.y - s.y * 0.5f, s.x, s.y);
}

void TouchControl::tap(double now) {
  if (window_open_) {
    ++tap_count;
    return;
  }
  tap_count = 1;
  window_open_ = true;
  // Set only on opening: with a window of 0.3 opened at 10.0, a landing at 10.2 makes the count 2
  // and the end stays 10.3.
  window_end_ = now + static_cast<double>(tap_window);
}

void TouchControl::update(const Input& in, double now, int screen_width, int screen_height) {
  // The window closes at its end, before this frame's taps (a tap at that moment opens a new one).
  // A microsecond of slack absorbs the float of 0.3 and the sum of frame times.
  if (window_open_ && now + 1e-6 >= window_end_) {
    window_open_ = false;
    tap_count = 0;
  }
  const Vec4 r = screen_rect(screen_width, screen_height);
  auto lift = [&](int id) {
    auto it = std::find(pointers_.begin(), pointers_.end(), id);
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    pointer_lifted(id);
  };
  auto land = [&](int id, Vec2 p) {
    if (std::find(pointers_.begin(), pointers_.end(), id) != pointers_.end() || !inside(r, p)) return;
    pointers_.push_back(id);
    tap(now);
    pointer_landed(id, p, r);
  };
  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::began) land(t.id, t.position);
    if (t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled) lift(t.id);
    else if (std::find(pointers_.begin(), pointers_.end(), t.id) != pointers_.end()) pointer_held(t.id, t.position, r);
  }
  // Fingers that vanished without an ended phase let go too.
  for (std::size_t i = 0; i < pointers_.size();) {
    int id = pointers_[i];
    bool present = id == kMousePointer ||
                   std::any_of(in.touches().begin(), in.touches().end(), [&](const Touch& t) { return t.id == id; });
    // lift() erases entry i and the next one moves into its place, so the index advances only past
    // pointers that stay.
    if (present) ++i;
    else lift(id);
  }
  if (in.mouse_down(0)) land(kMousePointer, in.mouse_position());
  // Runs after the landing, so a click pressed and released within one frame still counts as a
  // tap.
  if (in.mouse_up(0) || !in.mouse_held(0)) lift(kMousePointer);
  else if (std::find(pointers_.begin(), pointers_.end(), kMousePointer) != pointers_.end())
    pointer_held(kMousePointer, in.mouse_position(), r);
}

void TouchControl::disable() { set_enabled(false); }

void TouchControl::on_disable() {
  pointers_.clear();
  tap_count = 0;
  window_open_ = false;
  reset();
}

}  // namespace kl
