#pragma once
// A 2D box collider: a full size in the object's x-y plane around `offset`; it turns about z with the object.
#include "platform/core/TypeBuilder.hpp"
#include "platform/physics/Collider2D.hpp"

namespace kl {

class BoxCollider2D : public Collider2D {
 public:
  static constexpr const char* kTypeName = "BoxCollider2D";
  static void reflect(TypeBuilder<BoxCollider2D>& t);

  Vec2 size{1.0f};

  WorldShape2D compute_world_shape() const override;
};

}  // namespace kl
