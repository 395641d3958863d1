#pragma once
// The 3D physics world of the current scene, an engine service: colliders, movers and bodies register
// themselves with it. Each physics step (after the components' on_physics_step) it re-places every
// collider from its transform, moves the bodies, finds the trigger and collision starts and sends
// their callbacks. Colliders are visited in registration order (scene order at load, then in the order
// objects come to life); nothing depends on addresses or hashing, so runs repeat bit for bit.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/Aabb.hpp"
#include "platform/physics/DebugShapes.hpp"
#include "platform/physics/PairSet.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/ShapeQueries.hpp"

namespace kl {

class CapsuleMover;
class Collider;
class Engine;
class Rigidbody;
class SceneObject;

class PhysicsWorld : public EngineSystem {
 public:
  // The layer that default ray casts leave out ("Ignore Raycast").
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer but the ignore-raycast one.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  // Solid contacts closer than this count as touching (resting bodies sink and are pushed back each step).
  static constexpr float kContactOffset = 0.01f;

  // The engine's physics world (null if physics is not installed).
  static PhysicsWorld* of(Engine& engine);

  const char* name() const override { return "physics"; }

  // Gravity of bodies, (0, -9.81, 0) unless set.
  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 g) { gravity_ = g; }

  // The first collider a ray meets: from `origin` along `direction`, at most `max_distance` far, on the
  // layers of `layer_mask`. Triggers count; a collider that holds the origin is passed through.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                    float max_distance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layer_mask = kDefaultRaycastLayers);

  // Stops (or, with false, restarts) contacts, callbacks and pushing between two colliders. Kept until
  // one of them is destroyed or the scene unloads.
  void ignore_collision(Collider& a, Collider& b, bool ignore = true);
  bool collision_ignored(const Collider& a, const Collider& b) const;

  // The 2D world (2D bodies and colliders).
  Physics2D& physics_2d() { return physics_2d_; }

  // --- debug view ---
  // Every collider with its shape at the transform as it stands, in registration order.
  std::vector<DebugCollider> debug_colliders() const;
  // A line for the debug view, kept until the end of this frame.
  void draw_debug_ray(Vec3 origin, Vec3 direction, float length, Vec4 color = Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  const std::vector<DebugLine>& debug_lines() const { return debug_lines_; }

  // --- engine hooks ---
  void physics_step(Engine& engine, float dt) override;
  void end_frame(Engine& engine) override;
  void scene_unloading(Engine& engine, Scene& scene) override;

  // --- used by colliders, bodies and movers ---
  void add_collider(Collider& c);
  void remove_collider(Collider& c);
  void forget_contacts(Collider& c);
  void add_body(Rigidbody& b);
  void remove_body(Rigidbody& b);
  void add_mover(CapsuleMover& m);
  void remove_mover(CapsuleMover& m);
  // Re-places enabled colliders from their transforms and works out which body or mover each belongs
  // to: all of them, or only the solid ones (all a mover's move looks at).
  enum class Refresh { all, solids };
  void refresh(Refresh which = Refresh::all);
  // The solid shapes a mover can bump into inside `region`: enabled, not triggers, not its own or its
  // object's children's, not ignored with it.
  void collect_mover_solids(const CapsuleMover& mover, const Aabb& region, std::vector<WorldShape>& out) const;

 private:
  // A body or mover on the collider's object or above it: the nearest one that is live carries it.
  struct AnchorCandidate {
    Rigidbody* body = nullptr;
    CapsuleMover* mover = nullptr;
    SceneObject* object = nullptr;
  };
  struct Entry {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    bool is_mover = false;       // a CapsuleMover's own capsule
    bool enabled = false;        // active and enabled at the last refresh
    bool trigger = false;
    bool takes_part = true;      // false under a body with collision detection off
    Rigidbody* body = nullptr;   // the nearest body at or above the collider
    CapsuleMover* mover = nullptr;  // the nearest mover at or above (when no body is nearer)
    SceneObject* anchor = nullptr;         // the object of that body or mover
    Aabb bounds;
    WorldShape bounded;          // the shape `bounds` was taken from
    bool has_bounds = false;
    // Nearest first; at one object its bodies before its movers, each in registration order.
    std::vector<AnchorCandidate> candidates;
  };
  void find_anchor_candidates();
  void place(Entry& e);
  void place_body(const Rigidbody& body);
  void integrate(Rigidbody& body, float dt);
  void find_contacts();
  Vec3 velocity_of(const Entry& e) const;
  void queue_side(const Entry& own, const Entry& other, const ShapeContact& c, Vec3 normal, bool collision,
                  std::size_t pair_start);

  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Entry> entries_;
  std::vector<const Entry*> taking_part_;  // find_contacts' list (kept to reuse its memory)
  std::vector<Rigidbody*> bodies_;
  std::vector<CapsuleMover*> movers_;
  std::uint32_t next_id_ = 1;
  // The candidate lists hold until a collider, body or mover comes or goes or any object changes parent.
  bool candidates_stale_ = true;
  std::uint64_t candidates_hierarchy_ = 0;
  ContactTracker contacts_;
  std::vector<DebugLine> debug_lines_;
  Physics2D physics_2d_;
};

}  // namespace kl
