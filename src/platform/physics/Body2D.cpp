/*
 * Enters the body in the 2D physics world on creation and takes it out on destruction. Without a
 * physics world the pointer stays null and both steps are skipped.
 */
#include "platform/physics/Body2D.hpp"

#include "platform/physics/PhysicsWorld.hpp"

namespace kl {

void Body2D::reflect(TypeBuilder<Body2D>& t) {
  t.field("velocity", &Body2D::velocity);
  t.field("mass", &Body2D::mass);
  t.field("gravity_scale", &Body2D::gravity_scale);
  t.field("is_kinematic", &Body2D::is_kinematic);
}

void Body2D::on_created() {
  PhysicsWorld* w = PhysicsWorld::of(engine());
  world_ = w ? &w->physics_2d() : nullptr;
  if (world_) world_->add_body(*this);
}

void Body2D::on_destroy() {
  if (world_) world_->remove_body(*this);
  world_ = nullptr;
}

}  // namespace kl
