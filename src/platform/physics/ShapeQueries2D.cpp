/*
 * Finds how two placed 2D circles or boxes meet: overlap depth, push-out normal and a contact
 * point. shape_contact_2d picks a pair test by the shapes' kinds. Each test gives a normal toward
 * its own first argument, so a box-circle pair runs swapped and has its normal turned round. The
 * box maths needs unit, perpendicular box axes, since plain dot products serve as local
 * coordinates.
 */
#include "platform/physics/ShapeQueries2D.hpp"

#include <cmath>
#include <limits>

namespace kl {

namespace {

constexpr float kTiny = 1e-6f;

Vec2 to_box(const WorldShape2D& box, Vec2 p) {
  Vec2 d = p - box.center;
  return Vec2(glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]));
}
Vec2 box_dir_to_world(const WorldShape2D& box, Vec2 v) { return box.axis[0] * v.x + box.axis[1] * v.y; }

ShapeContact2D circle_vs_circle(const WorldShape2D& s, const WorldShape2D& o) {
  Vec2 d = s.center - o.center;
  float dist = glm::length(d);
  ShapeContact2D c;
  c.normal = dist > kTiny ? d / dist : Vec2(0.0f, 1.0f);
  c.depth = s.radius + o.radius - dist;
  // Halfway through the overlap: radii 2 (s) and 1 (o) with centres 2.5 apart give depth 0.5, so
  // the point lies 0.75 from o's centre.
  c.point = o.center + c.normal * (o.radius - c.depth * 0.5f);
  return c;
}

// Circle `s` against box `box`; the normal points from the box toward the circle.
ShapeContact2D circle_vs_box(const WorldShape2D& s, const WorldShape2D& box) {
  Vec2 p = to_box(box, s.center);
  Vec2 h = box.half;
  Vec2 q = glm::clamp(p, -h, h);
  Vec2 e = p - q;
  float dist = glm::length(e);
  ShapeContact2D c;
  if (dist > kTiny) {
    c.normal = box_dir_to_world(box, e / dist);
    c.depth = s.radius - dist;
  } else {
    // The centre is inside: out through the nearest face.
    float dx = h.x - std::fabs(p.x), dy = h.y - std::fabs(p.y);
    if (dy <= dx) {
      c.normal = box.axis[1] * (p.y >= 0.0f ? 1.0f : -1.0f);
      // The centre must travel dy to reach the face, then a radius more: half height 1, p.y 0.75
      // and radius 0.5 give depth 0.75.
      c.depth = dy + s.radius;
    } else {
      c.normal = box.axis[0] * (p.x >= 0.0f ? 1.0f : -1.0f);
      c.depth = dx + s.radius;
    }
  }
  c.point = box.center + box_dir_to_world(box, q);
  return c;
}

ShapeContact2D box_vs_box(const WorldShape2D& s, const WorldShape2D& o) {
  Vec2 between = s.center - o.center;
  ShapeContact2D c;
  float best = std::numeric_limits<float>::max();
  const Vec2 axes[4] = {s.axis[0], s.axis[1], o.axis[0], o.axis[1]};
  for (const Vec2& l : axes) {
    float ra = s.half.x * std::fabs(glm::dot(s.axis[0], l)) + s.half.y * std::fabs(glm::dot(s.axis[1], l));
    float rb = o.half.x * std::fabs(glm::dot(o.axis[0], l)) + o.half.y * std::fabs(glm::dot(o.axis[1], l));
    float dist = glm::dot(between, l);
    float overlap = ra + rb - std::fabs(dist);
    // Overlap is negative on an axis that separates the boxes, so the minimum is the shallowest
    // push or the widest gap. On a tie the earlier axis stays, s's before o's.
    if (overlap < best) {
      best = overlap;
      c.normal = dist >= 0.0f ? l : -l;
    }
  }
  c.depth = best;
  Vec2 qs = o.center + box_dir_to_world(o, glm::clamp(to_box(o, s.center), -o.half, o.half));
  Vec2 qo = s.center + box_dir_to_world(s, glm::clamp(to_box(s, o.center), -s.half, s.half));
  c.point = (qs + qo) * 0.5f;
  return c;
}

}  // namespace

ShapeContact2D shape_contact_2d(const WorldShape2D& first, const WorldShape2D& second) {
  using K = WorldShape2D::Kind;
  if (first.kind == K::circle && second.kind == K::circle) return circle_vs_circle(first, second);
  if (first.kind == K::circle) return circle_vs_box(first, second);
  if (second.kind == K::circle) {
    ShapeContact2D c = circle_vs_box(second, first);
    c.normal = -c.normal;
    return c;
  }
  return box_vs_box(first, second);
}

}  // namespace kl
