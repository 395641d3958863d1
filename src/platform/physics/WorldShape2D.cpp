/*
 * Builds placed 2D circles and boxes and measures their world-aligned half size.
 */
#include "platform/physics/WorldShape2D.hpp"

namespace kl {

WorldShape2D WorldShape2D::circle(Vec2 c, float r) {
  WorldShape2D s;
  s.kind = Kind::circle;
  s.center = c;
  s.radius = r;
  return s;
}

WorldShape2D WorldShape2D::box(Vec2 c, Vec2 axis_x, Vec2 axis_y, Vec2 half_size) {
  WorldShape2D s;
  s.kind = Kind::box;
  s.center = c;
  s.axis[0] = axis_x;
  s.axis[1] = axis_y;
  s.half = half_size;
  return s;
}

Vec2 WorldShape2D::extent() const {
  if (kind == Kind::circle) return Vec2(radius);
  // Absolute values stop the two axes from cancelling out; half (1, 1) turned 45 degrees gives
  // about 1.41 each way.
  return glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y;
}

}  // namespace kl
