#pragma once
// A 2D circle collider around `offset`, its radius scaled by the larger of the x and y scales.
#include "platform/core/TypeBuilder.hpp"
#include "platform/physics/Collider2D.hpp"

namespace kl {

class CircleCollider2D : public Collider2D {
 public:
  static constexpr const char* kTypeName = "CircleCollider2D";
  static void reflect(TypeBuilder<CircleCollider2D>& t);

  float radius = 0.5f;

  WorldShape2D compute_world_shape() const override;
};

}  // namespace kl
