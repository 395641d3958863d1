/*
 * Builds the 2D box from the x and y parts of the object's matrix columns: their lengths give the
 * scale, their directions the axes.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <cmath>

#include "platform/core/Transform.hpp"

namespace kl {

void BoxCollider2D::reflect(TypeBuilder<BoxCollider2D>& t) {
  t.field("is_trigger", &BoxCollider2D::is_trigger);
  t.field("offset", &BoxCollider2D::offset);
  t.field("size", &BoxCollider2D::size);
}

WorldShape2D BoxCollider2D::compute_world_shape() const {
  const Mat4& m = transform().local_to_world();
  Vec2 cx(m[0].x, m[0].y), cy(m[1].x, m[1].y);
  float lx = glm::length(cx), ly = glm::length(cy);
  Vec2 ax = lx > 0.0f ? cx / lx : Vec2(1.0f, 0.0f);
  Vec2 ay = ly > 0.0f ? cy / ly : Vec2(0.0f, 1.0f);
  Vec4 c = m * Vec4(offset, 0.0f, 1.0f);
  // Half extents: a size of 3 at scale 2 gives 3, and a negative size counts as positive.
  return WorldShape2D::box(Vec2(c.x, c.y), ax, ay, Vec2(std::fabs(size.x) * 0.5f * lx, std::fabs(size.y) * 0.5f * ly));
}

}  // namespace kl
