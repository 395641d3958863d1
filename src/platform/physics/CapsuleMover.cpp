#include "platform/physics/CapsuleMover.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/ShapeQueries.hpp"

namespace kl {

namespace {

constexpr int kMaxSubsteps = 64;
constexpr int kPushRounds = 4;

}  // namespace

void CapsuleMover::reflect(TypeBuilder<CapsuleMover>& t) {
  t.field("height", &CapsuleMover::height);
  t.field("radius", &CapsuleMover::radius);
  t.field("center", &CapsuleMover::center);
  t.field("slope_limit", &CapsuleMover::slope_limit);
  t.field("step_offset", &CapsuleMover::step_offset);
  t.field("skin_width", &CapsuleMover::skin_width);
}

void CapsuleMover::on_created() {
  Collider::on_created();
  if (world_) world_->add_mover(*this);
}

void CapsuleMover::on_destroy() {
  if (world_) world_->remove_mover(*this);
  Collider::on_destroy();
}

CapsuleMover::Geometry CapsuleMover::geometry() const {
  const Transform& t = transform();
  Vec3 scale = glm::abs(t.lossy_scale());
  Geometry g;
  g.offset = t.transform_point(center) - t.position();
  g.radius = std::max(0.0f, radius * std::max(scale.x, scale.z));
  g.half_segment = std::max(0.0f, height * scale.y * 0.5f - g.radius);
  return g;
}

WorldShape CapsuleMover::capsule(const Geometry& g, Vec3 position, float extra_radius) const {
  Vec3 c = position + g.offset;
  Vec3 up(0.0f, g.half_segment, 0.0f);
  return WorldShape::capsule(c - up, c + up, g.radius + extra_radius);
}

WorldShape CapsuleMover::compute_world_shape() const {
  // The physics world asks before every move; between moves the capsule mostly stays where it was.
  const Transform& t = transform();
  (void)t.local_to_world();
  if (made_.valid && made_.version == t.world_version() && std::memcmp(&made_.center, &center, sizeof(Vec3)) == 0 &&
      std::memcmp(&made_.height, &height, sizeof(float)) == 0 && std::memcmp(&made_.radius, &radius, sizeof(float)) == 0)
    return made_.shape;
  made_.shape = capsule(geometry(), t.position());
  made_.version = t.world_version();
  made_.center = center;
  made_.height = height;
  made_.radius = radius;
  made_.valid = true;
  return made_.shape;
}

float CapsuleMover::walkable_cos() const {
  float limit = std::clamp(slope_limit, 0.0f, 90.0f);
  return std::cos(limit * 3.14159265358979f / 180.0f);
}

// Ground is what the mover may stand on: walkable slopes, and the lip of a step no higher than the
// step offset above where this move began (a corner's slanted normal would otherwise read as a wall).
// Measured from the start, not from where the capsule is, so that hanging on a lip gains nothing.
bool CapsuleMover::is_ground(const ShapeContact& c) const {
  if (c.normal.y >= walkable_cos() - 1e-4f && c.normal.y > 0.05f) return true;
  if (!c.on_edge || c.normal.y <= 0.2f) return false;
  return c.point.y <= start_bottom_ + std::max(step_offset, 0.0f) + 1e-4f;
}

Vec3 CapsuleMover::depenetrate(const Geometry& g, Vec3 p, unsigned& flags) const {
  WorldShape at = capsule(g, p);  // made again only when a push moved p
  for (int round = 0; round < kPushRounds; ++round) {
    bool pushed = false;
    for (const WorldShape& s : solids_) {
      ShapeContact c = shape_contact(at, s);
      if (c.depth <= 1e-6f) continue;
      Vec3 n = c.normal;
      float horizontal = std::sqrt(n.x * n.x + n.z * n.z);
      if (n.y > 0.2f && is_ground(c)) {
        // Ground: straight up, so that standing on a slope does not creep down it.
        p.y += c.depth / n.y;
      } else if (n.y >= 0.0f && horizontal > 0.2f) {
        // Walls and slopes too steep to walk: straight back, so that they cannot be climbed.
        p += Vec3(n.x, 0.0f, n.z) * (c.depth / (horizontal * horizontal));
        if (c.point.y <= start_bottom_ + step_offset + 1e-4f) low_obstacle_ = true;
      } else {
        p += n * c.depth;
      }
      if (n.y > 0.05f) flags |= collided_below;
      else if (n.y < -0.05f) flags |= collided_above;
      else flags |= collided_sides;
      pushed = true;
      at = capsule(g, p);
    }
    if (!pushed) break;
  }
  return p;
}

Vec3 CapsuleMover::slide(const Geometry& g, Vec3 from, Vec3 motion, unsigned& flags) const {
  // Small steps, each pushed back out of what it sank into: sliding along a wall is what is left of
  // the motion after the push, and no step is long enough to pass through a thin wall.
  float len = glm::length(motion);
  float step_len = std::clamp(g.radius * 0.5f, 0.01f, 0.05f);
  int n = static_cast<int>(std::ceil(len / step_len));
  n = std::clamp(n, 1, kMaxSubsteps);
  Vec3 d = motion / static_cast<float>(n);
  Vec3 p = from;
  for (int k = 0; k < n; ++k) p = depenetrate(g, p + d, flags);
  return p;
}

bool CapsuleMover::on_ground(const Geometry& g, Vec3 p) const {
  WorldShape probe = capsule(g, p, std::max(skin_width, 0.001f));
  for (const WorldShape& s : solids_) {
    ShapeContact c = shape_contact(probe, s);
    if (c.depth > 0.0f && is_ground(c)) return true;
  }
  return false;
}

unsigned CapsuleMover::move(Vec3 motion) {
  if (!is_active_and_enabled()) return collided_none;
  Transform& t = transform();
  Vec3 start = t.position();
  if (world_) world_->refresh(PhysicsWorld::Refresh::solids);
  Geometry g = geometry();
  start_bottom_ = start.y + g.offset.y - g.half_segment - g.radius;
  low_obstacle_ = false;

  Aabb region = capsule(g, start).bounds().merged(capsule(g, start + motion).bounds());
  region = region.grown(std::max(step_offset, 0.0f) + std::max(skin_width, 0.0f) + 0.01f);
  if (world_) world_->collect_mover_solids(*this, region, solids_);
  else solids_.clear();

  unsigned flags = collided_none;
  Vec3 end = slide(g, start, motion, flags);

  // Blocked by something low while walking on ground: try up by the step offset, across, and down again.
  Vec3 across(motion.x, 0.0f, motion.z);
  float wanted = glm::length(across);
  if (step_offset > 0.0f && grounded_ && low_obstacle_ && wanted > 1e-5f) {
    Vec3 dir = across / wanted;
    float got = glm::dot(end - start, dir);
    if (got < wanted * 0.95f) {
      unsigned step_flags = collided_none;
      Vec3 up = slide(g, start, Vec3(0.0f, step_offset, 0.0f), step_flags);
      Vec3 over = slide(g, up, across, step_flags);
      float drop = (up.y - start.y) + std::max(0.0f, -motion.y);
      Vec3 down = slide(g, over, Vec3(0.0f, -drop, 0.0f), step_flags);
      float got_stepping = glm::dot(down - start, dir);
      if (got_stepping > got + 1e-4f && down.y - start.y <= step_offset + 1e-4f && on_ground(g, down)) {
        end = down;
        flags = step_flags;
      }
    }
  }

  t.set_position(end);
  grounded_ = on_ground(g, end);
  flags_ = flags;
  float dt = engine().time().delta_time;
  velocity_ = dt > 0.0f ? (end - start) / dt : Vec3(0.0f);
  place();
  return flags;
}

}  // namespace kl
