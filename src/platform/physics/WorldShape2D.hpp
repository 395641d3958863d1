#pragma once
// A 2D collider's shape placed in the world's x-y plane: a circle or an oriented box.
#include <cstdint>

#include "platform/core/Math.hpp"

namespace kl {

struct WorldShape2D {
  enum class Kind : std::uint8_t { circle, box };

  Kind kind = Kind::circle;
  Vec2 center{0.0f};
  float radius = 0.0f;                             // circle
  Vec2 axis[2] = {Vec2(1.0f, 0.0f), Vec2(0.0f, 1.0f)};  // box: unit axes
  Vec2 half{0.0f};                                 // box: half size along each axis

  static WorldShape2D circle(Vec2 center, float radius);
  static WorldShape2D box(Vec2 center, Vec2 axis_x, Vec2 axis_y, Vec2 half_size);

  // The same shape moved by `delta`.
  WorldShape2D moved(Vec2 delta) const {
    WorldShape2D s = *this;
    s.center += delta;
    return s;
  }
  // Half size of the world-aligned box around the shape.
  Vec2 extent() const;
};

}  // namespace kl
