#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
#include <cstdint>

#include "platform/core/Math.hpp"

namespace kl {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  // Local values, relative to the parent.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p);
  // The rotation as a quaternion; a written rotation is normalised (all zeros becomes the identity).
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q);
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s);
  // Local position, rotation and scale in one write.
  void set_local(const Vec3& position, const Quat& rotation, const Vec3& scale);

  // World values.
  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(const Quat& world);
  // Product of the scales up the chain (exact when no parent is rotated and scaled unevenly).
  Vec3 lossy_scale() const;

  // Matrices.
  const Mat4& local_to_world() const;
  // The inverse of local_to_world(), kept until the transform or one above it changes.
  const Mat4& world_to_local() const;

  // Directions and points.
  Vec3 forward() const { return transform_direction(Vec3(0, 0, 1)); }
  Vec3 right() const { return transform_direction(Vec3(1, 0, 0)); }
  Vec3 up() const { return transform_direction(Vec3(0, 1, 0)); }
  // A local direction turned into the world (rotation only, length kept).
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
  // A world direction turned into local space (rotation only).
  Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;

  // Turn so that local +z points at `target`.
  void look_at(Vec3 target, Vec3 up = Vec3(0, 1, 0));
  // Move by `delta`, in world space or along the object's own axes.
  void translate(Vec3 delta, bool in_world_space = false);
  // Turn about the object's own axes by Euler degrees.
  void rotate(Vec3 euler_degrees);

  // Called by the owner when the parent changes or a parent moved: world values are stale.
  void mark_dirty() const;
  // Goes up whenever the world values may have changed since local_to_world() was last read. Read
  // right after local_to_world(), it tells later whether anything up the chain moved since.
  std::uint32_t world_version() const { return world_version_; }

 private:
  SceneObject& owner_;
  Vec3 local_position_{0.0f};
  Quat local_rotation_ = quat_identity();
  Vec3 local_scale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  mutable std::uint32_t world_version_ = 0;
  mutable Mat4 inverse_{1.0f};
  mutable std::uint32_t inverse_version_ = 0;
  mutable bool inverse_valid_ = false;
};

}  // namespace kl
