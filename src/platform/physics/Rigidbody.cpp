/*
 * Ties a body's lifetime to the physics world's list: it registers on creation and unregisters on
 * destruction, and when physics is not installed the world pointer stays null and both hooks do
 * nothing.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/physics/PhysicsWorld.hpp"

namespace kl {

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  t.field("velocity", &Rigidbody::velocity);
  t.field("mass", &Rigidbody::mass);
  t.field("use_gravity", &Rigidbody::use_gravity);
  t.field("is_kinematic", &Rigidbody::is_kinematic);
  t.field("detect_collisions", &Rigidbody::detect_collisions);
}

void Rigidbody::on_created() {
  world_ = PhysicsWorld::of(engine());
  if (world_) world_->add_body(*this);
}

void Rigidbody::on_destroy() {
  if (world_) world_->remove_body(*this);
  world_ = nullptr;
}

}  // namespace kl
