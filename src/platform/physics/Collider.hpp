#pragma once
// The base of every 3D collider: a shape on a scene object that takes part in contacts and ray casts.
// The component's enabled flag is the collider's; the object's layer is the collider's layer. Its
// world placement follows the object's transform (re-read every physics step, before every mover
// move and every ray cast), so a collider on an animated joint moves with the pose.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/physics/WorldShape.hpp"

namespace kl {

class PhysicsWorld;

class Collider : public Component {
 public:
  // A trigger reports contacts and never blocks anything.
  bool is_trigger = false;

  // The object's layer (layer 2 is left out of default ray casts).
  int layer() const;
  // The shape in the world as last placed by the physics world.
  const WorldShape& world_shape() const { return world_shape_; }
  // The shape at the object's transform as it stands now.
  virtual WorldShape compute_world_shape() const = 0;

  void on_created() override;
  void on_disable() override;
  void on_destroy() override;

  // --- used by the physics world ---
  std::uint32_t physics_id() const { return physics_id_; }
  void set_physics_id(std::uint32_t id) { physics_id_ = id; }
  void place() { world_shape_ = compute_world_shape(); }
  void place_at(const WorldShape& s) { world_shape_ = s; }

 protected:
  PhysicsWorld* world_ = nullptr;

 private:
  WorldShape world_shape_;
  std::uint32_t physics_id_ = 0;
};

}  // namespace kl
