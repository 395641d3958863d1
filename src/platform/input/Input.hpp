#pragma once
// This frame's input: keys, mouse, touches. Backends and input scripts queue raw events; the engine
// turns them into this frame's state at the start of each frame.
//
// The mouse is a pointer, never a touch: touches() holds real fingers only.
// An event that would undo one of the same frame (a key released in the frame it went down) waits
// for the next frame, so that every press is seen.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/InputEvent.hpp"
#include "platform/input/Key.hpp"
#include "platform/input/Touch.hpp"

namespace kl {

class Input {
 public:
  // Add a raw event; it takes effect at the start of the next frame.
  void queue(const InputEvent& e) { queued_.push_back(e); }
  // Turn queued events into this frame's state.
  void begin_frame(float unscaled_dt);

  // Keys.
  bool key_held(Key k) const { return held_[index(k)]; }
  bool key_down(Key k) const { return down_[index(k)]; }  // went down this frame
  bool key_up(Key k) const { return up_[index(k)]; }      // released this frame
  // Any key, mouse button or finger went down this frame.
  bool any_down() const { return any_down_; }

  // Mouse.
  Vec2 mouse_position() const { return mouse_position_; }
  Vec2 mouse_delta() const { return mouse_delta_; }
  bool mouse_held(int button) const { return button >= 0 && button < 3 && mouse_held_[static_cast<std::size_t>(button)]; }
  bool mouse_down(int button) const { return button >= 0 && button < 3 && mouse_down_[static_cast<std::size_t>(button)]; }
  bool mouse_up(int button) const { return button >= 0 && button < 3 && mouse_up_[static_cast<std::size_t>(button)]; }
  Vec2 scroll_delta() const { return scroll_; }

  // Fingers.
  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }

  // "tap NAME" of input scripts: the GUI tells where the named button's centre is (null if no
  // active button has that name).
  void set_tap_resolver(std::function<std::optional<Vec2>(const std::string&)> r) { tap_resolver_ = std::move(r); }
  void set_error_sink(std::function<void(const std::string&)> sink) { error_sink_ = std::move(sink); }

  // Forget everything held (focus lost).
  void release_all();

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  bool apply(const InputEvent& e, std::vector<InputEvent>& later);
  std::vector<InputEvent> queued_;
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  bool any_down_ = false;
  Vec2 mouse_position_{0.0f};
  Vec2 mouse_delta_{0.0f};
  Vec2 last_mouse_position_{0.0f};
  std::array<bool, 3> mouse_held_{};
  std::array<bool, 3> mouse_down_{};
  std::array<bool, 3> mouse_up_{};
  Vec2 scroll_{0.0f};
  std::vector<Touch> touches_;
  // Where each finger sits in touches_, so that thousands of fingers cost no more than one each.
  std::unordered_map<int, std::size_t> touch_slots_;
  Touch* find_touch(int id);
  std::vector<Vec2> touch_last_positions_;
  int next_tap_id_ = 1000;
  std::function<std::optional<Vec2>(const std::string&)> tap_resolver_;
  std::function<void(const std::string&)> error_sink_;
};

}  // namespace kl
