/*
 * Turns a circle's local offset and radius into a world shape on request, and registers three
 * fields by name for reflection.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"

namespace kl {

void CircleCollider2D::reflect(TypeBuilder<CircleCollider2D>& t) {
  t.field("is_trigger", &CircleCollider2D::is_trigger);
  t.field("offset", &CircleCollider2D::offset);
  t.field("radius", &CircleCollider2D::radius);
}

WorldShape2D CircleCollider2D::compute_world_shape() const {
  const Mat4& m = transform().local_to_world();
  // The lengths of the matrix's x and y axes are the scales: 2 and 3 with radius 0.5 give 1.5.
  float scale = std::max(glm::length(Vec2(m[0].x, m[0].y)), glm::length(Vec2(m[1].x, m[1].y)));
  Vec4 c = m * Vec4(offset, 0.0f, 1.0f);
  return WorldShape2D::circle(Vec2(c.x, c.y), radius * scale);
}

}  // namespace kl
