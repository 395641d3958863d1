/*
 * Turns the capsule's fields into a world segment and a radius, using the object's matrix for
 * direction, scale and place.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"

namespace kl {

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.field("is_trigger", &CapsuleCollider::is_trigger);
  t.field("center", &CapsuleCollider::center);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

WorldShape CapsuleCollider::compute_world_shape() const {
  const Mat4& m = transform().local_to_world();
  const Vec3 cols[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
  int d = std::clamp(direction, 0, 2);
  float along = glm::length(cols[d]);
  Vec3 unit = along > 0.0f ? cols[d] / along : Vec3(0.0f, 1.0f, 0.0f);
  // The cross-section stays round under uneven scale: the larger of the two other axes' scales
  // sets the radius.
  float across = std::max(glm::length(cols[(d + 1) % 3]), glm::length(cols[(d + 2) % 3]));
  float r = radius * across;
  // Height 2 and radius 0.5 at scale 1 leave 0.5 each way; height 0.8 would go negative and is
  // held at 0, a sphere.
  float half_segment = std::max(0.0f, height * along * 0.5f - r);
  Vec3 c(m * Vec4(center, 1.0f));
  return WorldShape::capsule(c - unit * half_segment, c + unit * half_segment, r);
}

}  // namespace kl
