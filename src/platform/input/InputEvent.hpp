#pragma once
// One raw input event from a backend or an input script.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/input/Key.hpp"

namespace kl {

struct InputEvent {
  enum class Kind { key_down, key_up, mouse_down, mouse_up, mouse_move, scroll, touch_began, touch_moved, touch_ended,
                    touch_cancelled, tap };
  Kind kind = Kind::key_down;
  Key key = Key::A;
  int button = 0;        // mouse button: 0 left, 1 right, 2 middle
  int touch_id = 0;      // finger id
  Vec2 position{0.0f};   // screen pixels, origin top-left
  Vec2 scroll{0.0f};     // wheel movement
  std::string target;    // tap: the name of the button object
};

}  // namespace kl
