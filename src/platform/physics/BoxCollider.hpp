#pragma once
// A box collider: a centre and a full size in the object's space; it turns and scales with the object.
#include "platform/core/TypeBuilder.hpp"
#include "platform/physics/Collider.hpp"

namespace kl {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void reflect(TypeBuilder<BoxCollider>& t);

  Vec3 center{0.0f};  // in the object's space
  Vec3 size{1.0f};    // full size along the object's axes

  WorldShape compute_world_shape() const override;
};

}  // namespace kl
