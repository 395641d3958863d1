/*
 * Keeps a position, rotation and scale relative to the parent and works out world values when they
 * are asked for. Local setters store the value and mark the subtree stale; local_to_world() later
 * rebuilds the matrix from the top of the parent chain down and clears the mark. World setters
 * convert their argument into the parent's space and then go through the local setters, so
 * staleness is handled in one place.
 */
#include "platform/core/Transform.hpp"

#include "platform/core/SceneObject.hpp"

namespace kl {

namespace {

Quat normalised(const Quat& q) {
  float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Written as a negated comparison so that a NaN length also ends in the identity.
  if (!(len2 > 1e-20f)) return quat_identity();
  return q * (1.0f / std::sqrt(len2));
}

}  // namespace

void Transform::set_local_position(Vec3 p) {
  local_position_ = p;
  mark_dirty();
}

void Transform::set_local_rotation(const Quat& q) {
  local_rotation_ = normalised(q);
  mark_dirty();
}

void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  mark_dirty();
}

void Transform::set_local(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  local_position_ = position;
  local_rotation_ = normalised(rotation);
  local_scale_ = scale;
  mark_dirty();
}

void Transform::mark_dirty() const {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  // Counted once per change from clean to dirty: after a matrix read, three writes in a row add
  // one.
  ++world_version_;
  for (SceneObject* child : owner_.children()) child->transform().mark_dirty();
}

const Mat4& Transform::local_to_world() const {
  if (dirty_) {
    // A point is scaled first, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1.0f), local_scale_);
    SceneObject* parent = owner_.parent();
    // The parent is made clean before this transform, so a clean transform has no dirty one above
    // it and mark_dirty() may stop early.
    world_ = parent ? parent->transform().local_to_world() * local : local;
    dirty_ = false;
  }
  return world_;
}

const Mat4& Transform::world_to_local() const {
  const Mat4& world = local_to_world();
  // The flag covers the first call, when both versions can still be 0 and would match.
  if (!inverse_valid_ || inverse_version_ != world_version_) {
    inverse_ = glm::inverse(world);
    inverse_version_ = world_version_;
    inverse_valid_ = true;
  }
  return inverse_;
}

Vec3 Transform::position() const { return Vec3(local_to_world()[3]); }

void Transform::set_position(Vec3 world) {
  SceneObject* parent = owner_.parent();
  if (parent) {
    set_local_position(Vec3(parent->transform().world_to_local() * Vec4(world, 1.0f)));
  } else {
    set_local_position(world);
  }
}

Quat Transform::rotation() const {
  SceneObject* parent = owner_.parent();
  return parent ? parent->transform().rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(const Quat& world) {
  SceneObject* parent = owner_.parent();
  Quat w = normalised(world);
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  set_local_rotation(parent ? glm::inverse(parent->transform().rotation()) * w : w);
}

Vec3 Transform::lossy_scale() const {
  SceneObject* parent = owner_.parent();
  return parent ? parent->transform().lossy_scale() * local_scale_ : local_scale_;
}

Vec3 Transform::transform_point(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1.0f)); }

Vec3 Transform::inverse_transform_point(Vec3 world) const { return Vec3(world_to_local() * Vec4(world, 1.0f)); }

void Transform::look_at(Vec3 target, Vec3 up) { set_rotation(look_rotation(target - position(), up)); }

void Transform::translate(Vec3 delta, bool in_world_space) {
  set_position(position() + (in_world_space ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 euler_degrees) { set_local_rotation(local_rotation_ * quat_from_euler_degrees(euler_degrees)); }

}  // namespace kl
