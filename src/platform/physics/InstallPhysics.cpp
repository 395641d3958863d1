/*
 * Registers the physics component types with an engine and adds the world that simulates them.
 */
#include "platform/physics/InstallPhysics.hpp"

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/physics.hpp"

namespace kl {

void install_physics(Engine& engine, bool headless) {
  (void)headless;  // the same simulation everywhere
  ComponentRegistry& r = engine.registry();
  r.add<SphereCollider>();
  r.add<CapsuleCollider>();
  r.add<BoxCollider>();
  r.add<CapsuleMover>();
  r.add<Rigidbody>();
  r.add<BoxCollider2D>();
  r.add<CircleCollider2D>();
  r.add<Body2D>();
  // Colliders look the world up in on_created and stay unregistered without one, so it must be in
  // place before they are created.
  engine.add_system(std::make_unique<PhysicsWorld>());
}

}  // namespace kl
