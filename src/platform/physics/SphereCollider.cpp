/*
 * Turns the collider's centre and radius into a world-space sphere, and keeps the last result so
 * that it is rebuilt only when the transform's version or one of those two fields changes.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/Transform.hpp"

namespace kl {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.field("is_trigger", &SphereCollider::is_trigger);
  t.field("center", &SphereCollider::center);
  t.field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::compute_world_shape() const {
  const Transform& t = transform();
  const Mat4& m = t.local_to_world();
  // The same transform and fields, bit for bit, give the same shape.
  if (made_.valid && made_.version == t.world_version() && std::memcmp(&made_.center, &center, sizeof(Vec3)) == 0 &&
      std::memcmp(&made_.radius, &radius, sizeof(float)) == 0)
    return made_.shape;
  // A sphere cannot stretch unevenly, so the longest matrix column sets its size: scales of 1, 3
  // and 2 turn radius 0.5 into 1.5.
  float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  made_.shape = WorldShape::sphere(Vec3(m * Vec4(center, 1.0f)), radius * scale);
  made_.version = t.world_version();
  made_.center = center;
  made_.radius = radius;
  made_.valid = true;
  return made_.shape;
}

}  // namespace kl
