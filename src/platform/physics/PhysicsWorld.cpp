/*
 * Runs the 3D simulation and answers ray casts over a list of collider entries, each caching its
 * collider's bounds and its nearest live body or mover. A step refreshes the entries, integrates
 * each dynamic body and pushes it out of solids, finds contacts, sends the callbacks, and then
 * steps the 2D world. The possible anchors above a collider are found by a walk up the hierarchy
 * that is repeated only after a registration or hierarchy change. Contact search relies on entries
 * staying in ascending id order.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/CapsuleMover.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace kl {

namespace {

// An object counts as being at its own level, so passing the same object twice gives true.
bool is_at_or_below(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Every field from the centre on, and the kind (the bytes between them are padding).
bool same_shape(const WorldShape& a, const WorldShape& b) {
  constexpr std::size_t from = offsetof(WorldShape, center);
  return a.kind == b.kind &&
         std::memcmp(reinterpret_cast<const char*>(&a) + from, reinterpret_cast<const char*>(&b) + from,
                     sizeof(WorldShape) - from) == 0;
}

}  // namespace

// The colliders' on_created tests the result for null before using it.
PhysicsWorld* PhysicsWorld::of(Engine& engine) { return engine.system<PhysicsWorld>(); }

// --- registration ---

void PhysicsWorld::add_collider(Collider& c) {
  c.set_physics_id(next_id_++);
  Entry e;
  e.collider = &c;
  e.id = c.physics_id();
  // The cast is done once here, because is_mover is read for every entry in each refresh.
  e.is_mover = dynamic_cast<CapsuleMover*>(&c) != nullptr;
  entries_.push_back(e);
  // The new entry has no anchor candidates yet; the next refresh finds them.
  candidates_stale_ = true;
}

void PhysicsWorld::remove_collider(Collider& c) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.collider == &c; });
  // After a scene unload the entry is already gone, so a late on_destroy ends here. Other entries
  // keep their own candidates, so removal doesn't make those stale.
  if (it == entries_.end()) return;
  entries_.erase(it);
  contacts_.forget(c.physics_id());
}

void PhysicsWorld::forget_contacts(Collider& c) {
  // Id 0 marks a collider outside the world, which has no pairs to drop.
  if (c.physics_id() != 0) contacts_.touching().erase_involving(c.physics_id());
}

void PhysicsWorld::add_body(Rigidbody& b) {
  bodies_.push_back(&b);
  candidates_stale_ = true;
}

void PhysicsWorld::remove_body(Rigidbody& b) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  // Candidates hold raw pointers to bodies, so they must be rebuilt before refresh reads them
  // again.
  candidates_stale_ = true;
}

void PhysicsWorld::add_mover(CapsuleMover& m) {
  movers_.push_back(&m);
  candidates_stale_ = true;
}

void PhysicsWorld::remove_mover(CapsuleMover& m) {
  movers_.erase(std::remove(movers_.begin(), movers_.end(), &m), movers_.end());
  // As with bodies, the cached candidates may still point to this mover.
  candidates_stale_ = true;
}

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
  contacts_.set_ignored(a.physics_id(), b.physics_id(), ignore);
}

bool PhysicsWorld::collision_ignored(const Collider& a, const Collider& b) const {
  return contacts_.is_ignored(PairSet::key(a.physics_id(), b.physics_id()));
}

void PhysicsWorld::scene_unloading(Engine&, Scene&) {
  // The scene's components are torn down after this; their ids go to 0 so that late calls find nothing.
  for (Entry& e : entries_) e.collider->set_physics_id(0);
  entries_.clear();
  bodies_.clear();
  movers_.clear();
  contacts_.clear();
  debug_lines_.clear();
  physics_2d_.clear();
  candidates_stale_ = true;
}

// --- placement ---

void PhysicsWorld::place(Entry& e) {
  e.collider->place();
  const WorldShape& s = e.collider->world_shape();
  // The bounds depend on the shape alone: the same shape, bit for bit, keeps them (most colliders of
  // a scene stand still).
  if (e.has_bounds && same_shape(s, e.bounded)) return;
  e.bounds = s.bounds();
  e.bounded = s;
  e.has_bounds = true;
}

// Lists the bodies and movers at or above each collider, nearest object first and bodies before
// movers on the same object. Disabled ones are kept too, since refresh picks the first live one
// and a switch then needs no new walk.
void PhysicsWorld::find_anchor_candidates() {
  for (Entry& e : entries_) {
    e.candidates.clear();
    for (SceneObject* o = &e.collider->object(); o; o = o->parent()) {
      for (Rigidbody* b : bodies_)
        if (&b->object() == o) e.candidates.push_back(AnchorCandidate{b, nullptr, o});
      for (CapsuleMover* m : movers_)
        if (&m->object() == o) e.candidates.push_back(AnchorCandidate{nullptr, m, o});
    }
  }
  candidates_stale_ = false;
  candidates_hierarchy_ = SceneObject::hierarchy_changes();
}

void PhysicsWorld::refresh(Refresh which) {
  // The walk up each collider's parents is kept; whether a body or mover is live is read every time.
  if (candidates_stale_ || candidates_hierarchy_ != SceneObject::hierarchy_changes()) find_anchor_candidates();
  for (Entry& e : entries_) {
    Collider* c = e.collider;
    // A solids-only refresh leaves plain triggers with their old cached values. A mover is
    // refreshed even if its trigger flag is set, because it counts as solid.
    if (which == Refresh::solids && c->is_trigger && !e.is_mover) continue;
    e.enabled = c->is_active_and_enabled();
    if (!e.enabled) continue;
    e.trigger = c->is_trigger && !e.is_mover;
    e.body = nullptr;
    e.mover = nullptr;
    e.anchor = nullptr;
    // The first live candidate wins, so at most one of body and mover is set. Switching off a near
    // body hands the collider to the next live anchor above it.
    for (const AnchorCandidate& a : e.candidates) {
      bool live = a.body ? a.body->is_active_and_enabled() : a.mover->is_active_and_enabled();
      if (!live) continue;
      e.body = a.body;
      e.mover = a.mover;
      e.anchor = a.object;
      break;
    }
    // A body with detect_collisions off takes its colliders out of pushing and contacts, but they
    // are still placed.
    e.takes_part = !(e.body && !e.body->detect_collisions);
    place(e);
  }
}

void PhysicsWorld::place_body(const Rigidbody& body) {
  for (Entry& e : entries_)
    if (e.enabled && e.body == &body) place(e);
}

// Fills out with copies of the solid shapes that could block a mover within region. It works from
// the enabled flags, bounds and shapes left by the last refresh, so the entries must be up to date
// when it is called.
void PhysicsWorld::collect_mover_solids(const CapsuleMover& mover, const Aabb& region,
                                        std::vector<WorldShape>& out) const {
  out.clear();
  const SceneObject* own = &mover.object();
  for (const Entry& e : entries_) {
    // The trigger flag is read live: a move may come before the next full refresh.
    if (!e.enabled || (e.collider->is_trigger && !e.is_mover) || !e.takes_part || e.collider == &mover) continue;
    if (!e.bounds.overlaps(region)) continue;
    // The mover's own object and its children must not block it.
    if (is_at_or_below(&e.collider->object(), own)) continue;
    if (contacts_.is_ignored(PairSet::key(e.id, mover.physics_id()))) continue;
    out.push_back(e.collider->world_shape());
  }
}

// --- bodies ---

void PhysicsWorld::integrate(Rigidbody& body, float dt) {
  // A mass of zero or less counts as 1, which avoids a division by zero.
  float mass = body.mass > 0.0f ? body.mass : 1.0f;
  Vec3 accel = body.pending_force() / mass;
  // Gravity is added after the division, so heavy and light bodies fall alike.
  if (body.use_gravity) accel += gravity_;
  body.clear_force();
  // Velocity is updated before position, so this step's acceleration already affects the move:
  // from rest, 10 units/s² over 0.02 s gives speed 0.2 and a move of 0.004.
  body.velocity += accel * dt;
  Transform& t = body.transform();
  t.set_position(t.position() + body.velocity * dt);
  place_body(body);
  // Without collision detection the body still moves but passes through solids.
  if (!body.detect_collisions) return;
  // Pushed out of every solid it sank into, a few rounds so that corners settle; the velocity
  // into the surface is dropped (no bounce, no friction).
  for (int round = 0; round < 4; ++round) {
    bool pushed = false;
    for (Entry& own : entries_) {
      // Only the body's solid parts can push it; its triggers overlap freely.
      if (!own.enabled || own.body != &body || own.trigger) continue;
      for (const Entry& other : entries_) {
        if (!other.enabled || other.trigger || !other.takes_part || other.body == &body) continue;
        if (!own.bounds.overlaps(other.bounds)) continue;
        if (contacts_.is_ignored(PairSet::key(own.id, other.id))) continue;
        ShapeContact c = shape_contact(own.collider->world_shape(), other.collider->world_shape());
        if (c.depth <= 0.0f) continue;
        // The normal points from the other shape towards this one. The body takes the whole
        // correction; another dynamic body isn't moved until its own integrate.
        t.set_position(t.position() + c.normal * c.depth);
        float vn = glm::dot(body.velocity, c.normal);
        // Sliding along the surface is kept: velocity (3, -2, 0) against normal (0, 1, 0) has vn =
        // -2 and becomes (3, 0, 0).
        if (vn < 0.0f) body.velocity -= c.normal * vn;
        // Refreshes the bounds and shapes that the rest of this round tests, so the next solid is
        // checked from the corrected position.
        place_body(body);
        pushed = true;
      }
    }
    // Pushing out of one solid may push into another, hence further rounds; one without a push
    // ends the work early.
    if (!pushed) break;
  }
}

// --- contacts ---

Vec3 PhysicsWorld::velocity_of(const Entry& e) const {
  // A kinematic body counts as still even if its velocity field is set, since integrate doesn't
  // move it.
  if (e.body) return e.body->is_kinematic ? Vec3(0.0f) : e.body->velocity;
  if (e.mover) return e.mover->velocity();
  return Vec3(0.0f);
}

void PhysicsWorld::queue_side(const Entry& own, const Entry& other, const ShapeContact& c, Vec3 normal,
                              bool collision, std::size_t pair_start) {
  Contact k;
  k.other_collider = other.collider;
  k.other_object = &other.collider->object();
  k.own_collider = own.collider;
  k.point = c.point;
  k.normal = normal;
  k.relative_velocity = velocity_of(own) - velocity_of(other);
  std::vector<PendingContact>& pending = contacts_.pending();
  // Looks only at this pair's callbacks, from pair_start on. One object can be reached from both
  // sides, as holder of one collider and anchor of the other; it then hears once, with the contact
  // of the side queued first.
  auto already = [&](SceneObject* target) {
    for (std::size_t i = pair_start; i < pending.size(); ++i)
      if (pending[i].target == target) return true;
    return false;
  };
  SceneObject* holder = &own.collider->object();
  if (!already(holder)) pending.push_back(PendingContact{holder, k, collision});
  // A child's collider also reports to the body above it; under a mover only solid parts do (a limb's
  // trigger reports to the limb, the fighter's root hears about its capsule).
  if (own.anchor && own.anchor != holder && (own.body || !own.trigger) && !already(own.anchor))
    pending.push_back(PendingContact{own.anchor, k, collision});
}

// Tests each pair of participating colliders once, going from the cheapest checks to the exact
// shape test, and reports the touching ones to the tracker in ascending key order: for ids 1, 2
// and 3 that is 1-2, 1-3, 2-3. Changing the loop order would break the tracker's comparison with
// the last step.
void PhysicsWorld::find_contacts() {
  contacts_.begin_step();
  // Pairs in registration order, among the colliders that take part in this step.
  taking_part_.clear();
  // The pointers stay valid during the search because entries_ doesn't change until callbacks are
  // sent.
  for (const Entry& e : entries_)
    if (e.enabled && e.takes_part) taking_part_.push_back(&e);
  for (std::size_t i = 0; i < taking_part_.size(); ++i) {
    const Entry& a = *taking_part_[i];
    for (std::size_t j = i + 1; j < taking_part_.size(); ++j) {
      const Entry& b = *taking_part_[j];
      // A trigger reports what carries a mover or a body; solids report when a body is involved.
      bool trigger_pair = (a.trigger && b.anchor) || (b.trigger && a.anchor);
      bool collision_pair = !a.trigger && !b.trigger && (a.body || b.body);
      if (!trigger_pair && !collision_pair) continue;
      if (a.body && a.body == b.body) continue;  // parts of one body
      // Solids that are pushed apart may end a step with a small gap, so their bounds test is
      // widened; triggers get no margin.
      float margin = collision_pair ? kContactOffset : 0.0f;
      if (!a.bounds.overlaps(b.bounds, margin)) continue;
      std::uint64_t key = PairSet::key(a.id, b.id);
      if (contacts_.is_ignored(key)) continue;
      ShapeContact c = shape_contact(a.collider->world_shape(), b.collider->world_shape());
      // Negative depth down to -kContactOffset still counts for solids, while a trigger needs real
      // overlap. Written as negations so that a NaN depth is skipped too.
      if (trigger_pair ? !(c.depth > 0.0f) : !(c.depth > -kContactOffset)) continue;
      // Runs only for a pair that wasn't touching after the last step, so a lasting contact queues
      // nothing.
      contacts_.touching_now(key, [&](std::size_t start) {
        queue_side(a, b, c, c.normal, collision_pair, start);
        // The second side gets the opposite normal, so each receives one pointing towards itself.
        queue_side(b, a, c, -c.normal, collision_pair, start);
      });
    }
  }
  contacts_.end_step();
}

void PhysicsWorld::physics_step(Engine& engine, float dt) {
  if (engine.scene()) {
    // Must precede integrate and find_contacts, which read the cached flags, anchors and bounds.
    refresh();
    for (Rigidbody* b : bodies_) {
      if (!b->is_active_and_enabled() || b->is_kinematic) {
        // Otherwise forces would gather while the body isn't simulated and act all at once
        // afterwards.
        b->clear_force();
        continue;
      }
      integrate(*b, dt);
    }
    find_contacts();
    // Sent after the loops over entries and bodies, since callbacks may add or remove either.
    contacts_.deliver();
  }
  // Runs even without a scene, and after the 3D callbacks, so transforms they moved are seen by
  // the 2D refresh in the same step.
  physics_2d_.step(dt);
}

// --- ray casts ---

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                std::uint32_t layer_mask) {
  float len = glm::length(direction);
  // The negated tests reject NaN as well as a direction too short to normalise.
  if (!(len > 1e-12f) || !(max_distance > 0.0f)) return std::nullopt;
  // Makes distances world units whatever the direction's length: (0, 0, -2) with max_distance 10
  // still reaches 10 units.
  Vec3 dir = direction / len;
  std::optional<RaycastHit> best;
  float reach = max_distance;
  for (Entry& e : entries_) {
    Collider* c = e.collider;
    // Enabled state and layer are read live, not from the entry. Triggers are not filtered out, so
    // a ray can hit them.
    if (!c->is_active_and_enabled()) continue;
    int layer = c->layer();
    // Layer n is tested as bit n, so layer 2 needs mask bit 4. The range check comes first because
    // shifting by a negative count or by 32 or more is undefined.
    if (layer < 0 || layer > 31 || !(layer_mask & (1u << layer))) continue;
    c->place();
    auto hit = ray_shape(c->world_shape(), origin, dir, reach);
    // Only a strictly nearer hit replaces the best, so on a tie the collider registered first
    // wins. The first hit is taken even at exactly max_distance.
    if (!hit || (best && !(hit->distance < reach))) continue;
    reach = hit->distance;
    best = RaycastHit{c, &c->object(), origin + dir * hit->distance, hit->normal, hit->distance};
  }
  return best;
}

// --- debug view ---

std::vector<DebugCollider> PhysicsWorld::debug_colliders() const {
  std::vector<DebugCollider> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) {
    const Collider* c = e.collider;
    // Computes the shape afresh without placing the collider, so drawing leaves the simulation's
    // state alone.
    out.push_back(DebugCollider{c, c->compute_world_shape(), c->is_active_and_enabled(), c->is_trigger && !e.is_mover,
                                c->layer()});
  }
  return out;
}

void PhysicsWorld::draw_debug_ray(Vec3 origin, Vec3 direction, float length, Vec4 color) {
  float len = glm::length(direction);
  // A zero direction gives a line of no length instead of a division by zero.
  Vec3 dir = len > 0.0f ? direction / len : Vec3(0.0f);
  debug_lines_.push_back(DebugLine{origin, origin + dir * length, color});
}

// Debug rays last until the end of the frame, so a lasting one must be drawn again each frame.
void PhysicsWorld::end_frame(Engine&) { debug_lines_.clear(); }

}  // namespace kl
