#pragma once
// A sphere collider: a centre in the object's space and a radius (scaled by the largest scale axis).
#include "platform/core/TypeBuilder.hpp"
#include "platform/physics/Collider.hpp"

namespace kl {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  static void reflect(TypeBuilder<SphereCollider>& t);

  Vec3 center{0.0f};   // in the object's space
  float radius = 0.5f;

  WorldShape compute_world_shape() const override;
};

}  // namespace kl
