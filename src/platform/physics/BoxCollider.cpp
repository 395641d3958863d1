/*
 * Builds the box in world space from the object's matrix and keeps the last result, so that a box
 * whose transform and fields are unchanged is not rebuilt.
 */
#include "platform/physics/BoxCollider.hpp"

#include <cstring>

#include "platform/core/Transform.hpp"

namespace kl {

namespace {
// Compares bits, not values: 0 and -0 differ and merely cost a rebuild, while an identical NaN
// still matches.
bool same_bits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
}  // namespace

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  t.field("is_trigger", &BoxCollider::is_trigger);
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

WorldShape BoxCollider::compute_world_shape() const {
  // The same transform and fields, bit for bit, give the same shape.
  const Transform& t = transform();
  (void)t.local_to_world();
  if (made_.valid && made_.version == t.world_version() && same_bits(made_.center, center) && same_bits(made_.size, size))
    return made_.shape;
  made_.shape = make_shape();
  made_.version = t.world_version();
  made_.center = center;
  made_.size = size;
  made_.valid = true;
  return made_.shape;
}

WorldShape BoxCollider::make_shape() const {
  const Mat4& m = transform().local_to_world();
  Vec3 axes[3];
  Vec3 half;
  const Vec3 unit[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  for (int i = 0; i < 3; ++i) {
    Vec3 col(m[i]);
    float len = glm::length(col);
    // A column's length is the scale along that axis; an axis scaled to zero gets a unit direction
    // instead of a division by zero.
    axes[i] = len > 0.0f ? col / len : unit[i];
    half[i] = std::fabs(size[i]) * 0.5f * len;
  }
  return WorldShape::box(Vec3(m * Vec4(center, 1.0f)), axes, half);
}

}  // namespace kl
