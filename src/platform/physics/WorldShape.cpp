/*
 * Builds placed collider shapes, and derives a world box or a shifted copy from them. The
 * factories set all three positions whatever the kind, so moved() can shift them without looking
 * at it.
 */
#include "platform/physics/WorldShape.hpp"

#include <cmath>

namespace kl {

WorldShape WorldShape::sphere(Vec3 c, float r) {
  WorldShape s;
  s.kind = Kind::sphere;
  s.center = c;
  s.a = c;
  s.b = c;
  s.radius = r;
  return s;
}

WorldShape WorldShape::capsule(Vec3 end_a, Vec3 end_b, float r) {
  WorldShape s;
  s.kind = Kind::capsule;
  s.center = (end_a + end_b) * 0.5f;
  s.a = end_a;
  s.b = end_b;
  s.radius = r;
  return s;
}

WorldShape WorldShape::box(Vec3 c, const Vec3 axes[3], Vec3 half_size) {
  WorldShape s;
  s.kind = Kind::box;
  s.center = c;
  s.a = c;
  s.b = c;
  for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
  s.half = half_size;
  return s;
}

Aabb WorldShape::bounds() const {
  if (kind == Kind::box) {
    Vec3 extent(0.0f);
    // Each axis adds its reach along x, y and z: a unit cube turned 45 degrees about y gets 0.5 *
    // 0.707 twice, about 0.707 in x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(axis[i]) * half[i];
    return {center - extent, center + extent};
  }
  Vec3 r(radius);
  return {glm::min(a, b) - r, glm::max(a, b) + r};
}

WorldShape WorldShape::moved(Vec3 delta) const {
  WorldShape s = *this;
  s.center += delta;
  s.a += delta;
  s.b += delta;
  return s;
}

}  // namespace kl
