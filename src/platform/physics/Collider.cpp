#include "platform/physics/Collider.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace kl {

int Collider::layer() const { return object().layer(); }

void Collider::on_created() {
  world_ = PhysicsWorld::of(engine());
  if (world_) world_->add_collider(*this);
}

// A disabled collider's overlaps are forgotten: enabling it again over the same collider is a new start.
void Collider::on_disable() {
  if (world_) world_->forget_contacts(*this);
}

void Collider::on_destroy() {
  if (world_) world_->remove_collider(*this);
  world_ = nullptr;
}

}  // namespace kl
