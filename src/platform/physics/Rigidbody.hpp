#pragma once
// A 3D body: the physics world moves its object by velocity, gravity and forces, and pushes it out of
// solid colliders. Its colliders are the ones on its object and below it (down to another body).
// A kinematic body is moved by its transform only (an animated joint) and still reports contacts.
// Bodies translate only; they do not spin.
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  static void reflect(TypeBuilder<Rigidbody>& t);

  Vec3 velocity{0.0f};             // units per second, world space
  float mass = 1.0f;
  bool use_gravity = true;
  bool is_kinematic = false;       // moved by its transform only; never pushed
  bool detect_collisions = true;   // off: its colliders take part in no contact and block nothing

  // A continuous force, in newtons: it acts through the next physics step (call it every step to keep pushing).
  void add_force(Vec3 force) { force_ += force; }
  // Forces added since the last physics step.
  Vec3 pending_force() const { return force_; }

  void on_created() override;
  void on_destroy() override;

  // --- used by the physics world ---
  void clear_force() { force_ = Vec3(0.0f); }

 private:
  PhysicsWorld* world_ = nullptr;
  Vec3 force_{0.0f};
};

}  // namespace kl
