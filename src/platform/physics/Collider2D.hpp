#pragma once
// The base of the 2D colliders: a shape in the world's x-y plane, placed from the object's transform
// (x and y of the position, the turn about z, the x and y scale) every physics step.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/physics/WorldShape2D.hpp"

namespace kl {

class Physics2D;

class Collider2D : public Component {
 public:
  // A trigger reports contacts and never blocks anything.
  bool is_trigger = false;
  // Centre of the shape in the object's x-y plane.
  Vec2 offset{0.0f};

  int layer() const;
  // The shape as last placed by the physics world.
  const WorldShape2D& world_shape() const { return world_shape_; }
  // The shape at the object's transform as it stands now.
  virtual WorldShape2D compute_world_shape() const = 0;

  void on_created() override;
  void on_disable() override;
  void on_destroy() override;

  // --- used by the physics world ---
  std::uint32_t physics_id() const { return physics_id_; }
  void set_physics_id(std::uint32_t id) { physics_id_ = id; }
  void place() { world_shape_ = compute_world_shape(); }

 protected:
  Physics2D* world_ = nullptr;

 private:
  WorldShape2D world_shape_;
  std::uint32_t physics_id_ = 0;
};

}  // namespace kl
