#pragma once
// A 2D body in the world's x-y plane: moved by velocity, gravity (times its scale) and forces, and
// pushed out of solid 2D colliders so that it can stand on them. It does not spin.
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class Physics2D;

class Body2D : public Component {
 public:
  static constexpr const char* kTypeName = "Body2D";
  static void reflect(TypeBuilder<Body2D>& t);

  Vec2 velocity{0.0f};        // units per second
  float mass = 1.0f;
  float gravity_scale = 1.0f; // 0: no gravity
  bool is_kinematic = false;  // moved by its transform only; never pushed

  // A continuous force: it acts through the next physics step.
  void add_force(Vec2 force) { force_ += force; }
  Vec2 pending_force() const { return force_; }

  void on_created() override;
  void on_destroy() override;

  // --- used by the physics world ---
  void clear_force() { force_ = Vec2(0.0f); }

 private:
  Physics2D* world_ = nullptr;
  Vec2 force_{0.0f};
};

}  // namespace kl
