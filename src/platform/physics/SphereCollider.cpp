#include "platform/physics/SphereCollider.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"

namespace kl {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.field("is_trigger", &SphereCollider::is_trigger);
  t.field("center", &SphereCollider::center);
  t.field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::compute_world_shape() const {
  const Mat4& m = transform().local_to_world();
  float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return WorldShape::sphere(Vec3(m * Vec4(center, 1.0f)), radius * scale);
}

}  // namespace kl
