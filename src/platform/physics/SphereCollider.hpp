#pragma once
// A sphere collider: a centre in the object's space and a radius (scaled by the largest scale axis).
#include <cstdint>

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

 private:
  // The last shape and what it was made from: the physics step, the movers and the ray casts of
  // one frame ask for it again while its joint stays where the last pose put it.
  struct Made {
    bool valid = false;
    std::uint32_t version = 0;
    Vec3 center{0.0f};
    float radius = 0.0f;
    WorldShape shape;
  };
  mutable Made made_;
};

}  // namespace kl
