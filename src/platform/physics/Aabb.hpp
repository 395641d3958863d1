#pragma once
// An axis-aligned box in the world: the cheap first test before any exact shape test.
#include "platform/core/Math.hpp"

namespace kl {

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  // True when the boxes overlap once each is grown by `margin` on every side.
  bool overlaps(const Aabb& o, float margin = 0.0f) const {
    return min.x - margin <= o.max.x && o.min.x - margin <= max.x && min.y - margin <= o.max.y &&
           o.min.y - margin <= max.y && min.z - margin <= o.max.z && o.min.z - margin <= max.z;
  }
  // The smallest box holding both.
  Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  // Grown by `margin` on every side.
  Aabb grown(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }
};

}  // namespace kl
