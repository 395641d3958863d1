#pragma once
// The 2D world in the x-y plane: 2D bodies fall, get pushed out of solid 2D colliders, and report
// trigger and collision starts like the 3D world. It lives inside the PhysicsWorld and steps with it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/DebugShapes.hpp"
#include "platform/physics/PairSet.hpp"
#include "platform/physics/ContactTracker.hpp"

namespace kl {

class Collider2D;
class Body2D;
class SceneObject;

class Physics2D {
 public:
  // Gravity of 2D bodies, (0, -9.81) unless set.
  Vec2 gravity() const { return gravity_; }
  void set_gravity(Vec2 g) { gravity_ = g; }
  // Stops (or, with false, restarts) contacts and pushing between two 2D colliders.
  void ignore_collision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool collision_ignored(const Collider2D& a, const Collider2D& b) const;
  // Every 2D collider with its placed shape, in registration order.
  std::vector<DebugCollider2D> debug_colliders() const;

  // --- used by colliders, bodies and the PhysicsWorld ---
  void add_collider(Collider2D& c);
  void remove_collider(Collider2D& c);
  void forget_contacts(Collider2D& c);
  void add_body(Body2D& b);
  void remove_body(Body2D& b);
  // One physics step: bodies move and are pushed out, then contacts are found and sent.
  void step(float dt);
  // Drops everything of the scene being unloaded.
  void clear();

 private:
  struct Entry {
    Collider2D* collider = nullptr;
    std::uint32_t id = 0;
    bool enabled = false;
    bool trigger = false;
    Body2D* body = nullptr;  // nearest body at or above the collider
    Vec2 min{0.0f}, max{0.0f};
  };
  void refresh();
  void place(Entry& e);
  void integrate(Body2D& body, float dt);
  void find_contacts();
  void queue_side(const Entry& own, const Entry& other, Vec2 normal, Vec2 point, bool collision);

  Vec2 gravity_{0.0f, -9.81f};
  std::vector<Entry> entries_;
  std::vector<Body2D*> bodies_;
  std::uint32_t next_id_ = 1;
  ContactTracker contacts_;
};

}  // namespace kl
