#pragma once
// A capsule collider: a centre, a radius, a full height (end to end, caps included) along one of the
// object's axes (0 x, 1 y, 2 z).
#include "platform/core/TypeBuilder.hpp"
#include "platform/physics/Collider.hpp"

namespace kl {

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  static void reflect(TypeBuilder<CapsuleCollider>& t);

  Vec3 center{0.0f};   // in the object's space
  float radius = 0.5f;
  float height = 2.0f; // end to end; a height under twice the radius makes a sphere
  int direction = 1;   // the object axis the capsule lies along: 0 x, 1 y, 2 z

  WorldShape compute_world_shape() const override;
};

}  // namespace kl
