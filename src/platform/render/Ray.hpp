#pragma once
// A half-line in world space: where it starts and the way it goes.
#include "platform/core/Math.hpp"

namespace kl {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  // The point `distance` units along the ray.
  Vec3 point_at(float distance) const { return origin + direction * distance; }
};

}  // namespace kl
