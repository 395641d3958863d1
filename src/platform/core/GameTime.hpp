#pragma once
// Time as components see it in the current frame.
#include <cstdint>

namespace kl {

struct GameTime {
  double time = 0.0;            // scaled seconds since start, at the start of this frame
  double unscaled_time = 0.0;   // real seconds since start, at the start of this frame
  float delta_time = 0.0f;      // scaled seconds of this frame (0 while the time scale is 0); the step inside physics steps
  float unscaled_delta_time = 0.0f;
  float time_scale = 1.0f;      // 0 pauses scaled time: physics, waits and tweens hold
  std::int64_t frame = 0;       // frames since start, from 0
  static constexpr float physics_step = 0.02f;
  bool in_physics_step = false;
};

}  // namespace kl
