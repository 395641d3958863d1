/*
 * Registers a 2D body with the Physics2D held inside the engine's PhysicsWorld, so the pointer
 * kept is to that inner world; without installed physics it is null and both hooks do nothing.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include "platform/physics/PhysicsWorld.hpp"

namespace kl {

void Rigidbody2D::reflect(TypeBuilder<Rigidbody2D>& t) {
  t.field("velocity", &Rigidbody2D::velocity);
  t.field("mass", &Rigidbody2D::mass);
  t.field("gravity_scale", &Rigidbody2D::gravity_scale);
  t.field("is_kinematic", &Rigidbody2D::is_kinematic);
}

void Rigidbody2D::on_created() {
  PhysicsWorld* w = PhysicsWorld::of(engine());
  world_ = w ? &w->physics_2d() : nullptr;
  if (world_) world_->add_body(*this);
}

void Rigidbody2D::on_destroy() {
  if (world_) world_->remove_body(*this);
  world_ = nullptr;
}

}  // namespace kl
