/*
 * Registers colliders with the 2D world on creation and removes them on destruction; without a
 * PhysicsWorld these hooks do nothing.
 */
#include "platform/physics/Collider2D.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kl {

int Collider2D::layer() const { return object().layer(); }

void Collider2D::on_created() {
  PhysicsWorld* w = PhysicsWorld::of(engine());
  world_ = w ? &w->physics_2d() : nullptr;
  if (world_) world_->add_collider(*this);
}

void Collider2D::on_disable() {
  // The entry stays registered; only its touching pairs go, so an overlap is reported again after
  // re-enabling.
  if (world_) world_->forget_contacts(*this);
}

void Collider2D::on_destroy() {
  if (world_) world_->remove_collider(*this);
  world_ = nullptr;
}

}  // namespace kl
