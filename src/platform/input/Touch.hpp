#pragma once
// A finger on the screen as scripts see it in one frame.
#include "platform/core/Math.hpp"

namespace kl {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::began;
  Vec2 position{0.0f};        // screen pixels, origin top-left
  Vec2 delta_position{0.0f};  // movement since the last frame
  float delta_time = 0.0f;    // unscaled seconds since the last frame
};

}  // namespace kl
