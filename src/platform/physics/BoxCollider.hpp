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

 private:
  // The last shape and what it was made from: most boxes are walls and floors that never move, and
  // the physics world asks for them before every move.
  struct Made {
    bool valid = false;
    std::uint32_t version = 0;
    Vec3 center{0.0f}, size{0.0f};
    WorldShape shape;
  };
  WorldShape make_shape() const;
  mutable Made made_;
};

}  // namespace kl
