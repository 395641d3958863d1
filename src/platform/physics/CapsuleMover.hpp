#pragma once
// The capsule character mover on a fighter's root: move() slides the object along solid colliders,
// climbs steps up to step_offset and slopes up to slope_limit, and tells whether the move ended on
// ground. The capsule stands upright in the world whatever the object's turn; height and centre may
// change every frame (crouching). It is a collider too: other movers bump into it, triggers touch it,
// and its trigger contacts go to the components of its object. It passes through colliders on its own
// object and below it (the fighter's limbs and joints) and through triggers.
#include <cstdint>
#include <vector>

#include "platform/core/TypeBuilder.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ShapeQueries.hpp"

namespace kl {

class CapsuleMover : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleMover";
  static void reflect(TypeBuilder<CapsuleMover>& t);

  // What a move bumped into (bits of the value move() returns).
  enum Collided : unsigned { collided_none = 0, collided_sides = 1, collided_above = 2, collided_below = 4 };

  float height = 2.0f;       // end to end, caps included
  float radius = 0.5f;
  Vec3 center{0.0f};         // in the object's space
  float slope_limit = 45.0f; // degrees: steeper ground is a wall
  float step_offset = 0.3f;  // steps up to this high are climbed
  float skin_width = 0.08f;  // ground this close under the capsule counts as standing on it

  // Moves by `motion` (world units) at once, sliding along solid colliders; returns the Collided bits.
  // Does nothing while the mover is disabled.
  unsigned move(Vec3 motion);
  // Whether the last move ended on walkable ground.
  bool is_grounded() const { return grounded_; }
  // The distance the last move really covered, per second of that frame (zero when the frame had no time).
  Vec3 velocity() const { return velocity_; }
  // The Collided bits of the last move.
  unsigned collision_flags() const { return flags_; }
  // Capsule height and centre (the crouch state changes both every frame).
  void set_height(float h) { height = h; }
  void set_center(Vec3 c) { center = c; }

  // The capsule at the object's transform as it stands.
  WorldShape compute_world_shape() const override;

  void on_created() override;
  void on_destroy() override;

 private:
  struct Geometry {
    Vec3 offset{0.0f};  // from the object's position to the capsule's centre, in the world
    float half_segment = 0.0f;
    float radius = 0.0f;
  };
  Geometry geometry() const;
  WorldShape capsule(const Geometry& g, Vec3 position, float extra_radius = 0.0f) const;
  Vec3 slide(const Geometry& g, Vec3 from, Vec3 motion, unsigned& flags) const;
  Vec3 depenetrate(const Geometry& g, Vec3 p, unsigned& flags) const;
  bool on_ground(const Geometry& g, Vec3 p) const;
  bool is_ground(const ShapeContact& c) const;
  float walkable_cos() const;

  bool grounded_ = false;
  Vec3 velocity_{0.0f};
  unsigned flags_ = collided_none;
  float start_bottom_ = 0.0f;       // the capsule's lowest point when this move began
  mutable bool low_obstacle_ = false;  // this move bumped into something no higher than a step
  std::vector<WorldShape> solids_;  // what this move may bump into (kept to reuse its memory)
  // The last capsule compute_world_shape() made and what it was made from.
  struct Made {
    bool valid = false;
    std::uint32_t version = 0;
    Vec3 center{0.0f};
    float height = 0.0f, radius = 0.0f;
    WorldShape shape;
  };
  mutable Made made_;
};

}  // namespace kl
