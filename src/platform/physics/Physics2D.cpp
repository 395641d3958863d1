/*
 * Steps the 2D simulation over a flat list of collider entries. Each step first refreshes the
 * entries from their components, then moves the dynamic bodies one at a time and pushes them out
 * of solids, then searches all pairs for contacts, and sends callbacks last. The later phases
 * trust the enabled flag, body and box cached in an entry, so refresh must come first and a moved
 * body must have its entries placed again. Entries stay in ascending id order, which the contact
 * search relies on.
 */
#include "platform/physics/Physics2D.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Body2D.hpp"
#include "platform/physics/ShapeQueries2D.hpp"

namespace kl {

namespace {

// Resting bodies sink a hair into what they stand on and are pushed back each step; contacts within
// this gap still count as touching, so a resting body reports its landing once.
constexpr float kContactOffset = 0.01f;

// Touching edges count as overlap, and margin widens the test: boxes ending at 1 and starting at
// 1.005 overlap with margin 0.01 but not with 0.
bool boxes_overlap(Vec2 amin, Vec2 amax, Vec2 bmin, Vec2 bmax, float margin) {
  return amin.x - margin <= bmax.x && bmin.x - margin <= amax.x && amin.y - margin <= bmax.y &&
         bmin.y - margin <= amax.y;
}

}  // namespace

void Physics2D::ignore_collision(Collider2D& a, Collider2D& b, bool ignore) {
  contacts_.set_ignored(a.physics_id(), b.physics_id(), ignore);
}

bool Physics2D::collision_ignored(const Collider2D& a, const Collider2D& b) const {
  return contacts_.is_ignored(PairSet::key(a.physics_id(), b.physics_id()));
}

std::vector<DebugCollider2D> Physics2D::debug_colliders() const {
  std::vector<DebugCollider2D> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_)
    out.push_back(DebugCollider2D{e.collider, e.collider->compute_world_shape(), e.collider->is_active_and_enabled(),
                                  e.collider->is_trigger, e.collider->layer()});
  return out;
}

void Physics2D::add_collider(Collider2D& c) {
  // Ids only grow and entries are appended, so entries_ stays sorted by id; removal keeps that
  // order.
  c.set_physics_id(next_id_++);
  Entry e;
  e.collider = &c;
  e.id = c.physics_id();
  entries_.push_back(e);
}

void Physics2D::remove_collider(Collider2D& c) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.collider == &c; }),
                 entries_.end());
  contacts_.forget(c.physics_id());
}

// Only the touching pairs go; an ignored pair stays ignored while a collider is disabled.
void Physics2D::forget_contacts(Collider2D& c) { contacts_.touching().erase_involving(c.physics_id()); }

void Physics2D::add_body(Body2D& b) { bodies_.push_back(&b); }

void Physics2D::remove_body(Body2D& b) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end()); }

// next_id_ keeps counting, so an id still held by a collider of the old scene is not handed to a
// new one.
void Physics2D::clear() {
  entries_.clear();
  bodies_.clear();
  contacts_.clear();
}

void Physics2D::place(Entry& e) {
  e.collider->place();
  const WorldShape2D& s = e.collider->world_shape();
  Vec2 ext = s.extent();
  e.min = s.center - ext;
  e.max = s.center + ext;
}

void Physics2D::refresh() {
  for (Entry& e : entries_) {
    e.enabled = e.collider->is_active_and_enabled();
    // The other fields of a disabled entry go stale, so users of an entry must test enabled first.
    if (!e.enabled) continue;
    e.trigger = e.collider->is_trigger;
    e.body = nullptr;
    // Walks up from the collider's own object and stops at the first live body; a disabled body is
    // passed over, so one higher up can take its place.
    for (SceneObject* o = &e.collider->object(); o && !e.body; o = o->parent())
      for (Body2D* b : bodies_)
        if (&b->object() == o && b->is_active_and_enabled()) {
          e.body = b;
          break;
        }
    place(e);
  }
}

void Physics2D::integrate(Body2D& body, float dt) {
  // A mass of zero or less counts as 1, which avoids dividing by zero. Gravity is an acceleration
  // and isn't divided by mass.
  float mass = body.mass > 0.0f ? body.mass : 1.0f;
  // Velocity changes before position, so the new speed already applies in this step: from rest
  // with gravity -9.81, scale 1 and dt 0.02, velocity becomes -0.1962 and the body drops 0.003924.
  body.velocity += (gravity_ * body.gravity_scale + body.pending_force() / mass) * dt;
  body.clear_force();
  Transform& t = body.transform();
  Vec3 p = t.position();
  p.x += body.velocity.x * dt;
  p.y += body.velocity.y * dt;
  t.set_position(p);
  // The transform has moved, so the body's shapes and boxes must follow before they are tested.
  for (Entry& e : entries_)
    if (e.enabled && e.body == &body) place(e);
  // Pushed out of every solid it sank into, a few rounds so that corners settle.
  for (int round = 0; round < 4; ++round) {
    bool pushed = false;
    for (Entry& own : entries_) {
      if (!own.enabled || own.body != &body || own.trigger) continue;
      for (const Entry& other : entries_) {
        // Other bodies' solids do block, but only this body moves here; another dynamic body is
        // pushed in its own turn.
        if (!other.enabled || other.trigger || other.body == &body) continue;
        if (!boxes_overlap(own.min, own.max, other.min, other.max, 0.0f)) continue;
        if (contacts_.is_ignored(PairSet::key(own.id, other.id))) continue;
        ShapeContact2D c = shape_contact_2d(own.collider->world_shape(), other.collider->world_shape());
        if (c.depth <= 0.0f) continue;
        // The normal points out of the other shape towards this one, so moving along it by the
        // depth separates them.
        Vec3 q = t.position();
        q.x += c.normal.x * c.depth;
        q.y += c.normal.y * c.depth;
        t.set_position(q);
        float vn = glm::dot(body.velocity, c.normal);
        // Removes just the part of the velocity going into the surface: (3, -2) against normal (0,
        // 1) gives vn = -2 and leaves (3, 0). A body already moving away keeps its velocity.
        if (vn < 0.0f) body.velocity -= c.normal * vn;
        // Later tests in this same round must see the pushed placement, or one overlap would be
        // corrected twice.
        for (Entry& e : entries_)
          if (e.enabled && e.body == &body) place(e);
        pushed = true;
      }
    }
    // A round without a push means nothing is left to solve; overlap remaining after four rounds
    // waits for the next step.
    if (!pushed) break;
  }
}

void Physics2D::queue_side(const Entry& own, const Entry& other, Vec2 normal, Vec2 point, bool collision) {
  Contact k;
  k.other_collider = other.collider;
  k.other_object = &other.collider->object();
  k.own_collider = own.collider;
  k.point = Vec3(point, own.collider->transform().position().z);
  k.normal = Vec3(normal, 0.0f);
  // Own velocity minus the other's, with kinematic or missing bodies counted as still: (0, -5)
  // against (0, 1) gives (0, -6).
  Vec2 rel(0.0f);
  if (own.body && !own.body->is_kinematic) rel += own.body->velocity;
  if (other.body && !other.body->is_kinematic) rel -= other.body->velocity;
  k.relative_velocity = Vec3(rel, 0.0f);
  SceneObject* holder = &own.collider->object();
  contacts_.pending().push_back(PendingContact{holder, k, collision});
  // A collider on a child of a body also reports to the body's object.
  if (own.body && &own.body->object() != holder && &own.body->object() != &other.collider->object())
    contacts_.pending().push_back(PendingContact{&own.body->object(), k, collision});
}

void Physics2D::find_contacts() {
  contacts_.begin_step();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    if (!a.enabled) continue;
    // Starting at i + 1 visits each pair once and in ascending key order (1-2, 1-3, 2-3), as
    // touching_now requires.
    for (std::size_t j = i + 1; j < entries_.size(); ++j) {
      const Entry& b = entries_[j];
      if (!b.enabled) continue;
      bool trigger_pair = (a.trigger && b.body) || (b.trigger && a.body);
      bool collision_pair = !a.trigger && !b.trigger && (a.body || b.body);
      if (!trigger_pair && !collision_pair) continue;
      // Parts of one body don't report contacts with each other.
      if (a.body && a.body == b.body) continue;
      float margin = collision_pair ? kContactOffset : 0.0f;
      if (!boxes_overlap(a.min, a.max, b.min, b.max, margin)) continue;
      std::uint64_t key = PairSet::key(a.id, b.id);
      if (contacts_.is_ignored(key)) continue;
      ShapeContact2D c = shape_contact_2d(a.collider->world_shape(), b.collider->world_shape());
      // Solids with a gap of 0.005 have depth -0.005 and still touch; a trigger needs real
      // overlap. The negated comparisons also reject a NaN depth.
      if (trigger_pair ? !(c.depth > 0.0f) : !(c.depth > -kContactOffset)) continue;
      contacts_.touching_now(key, [&](std::size_t) {
        queue_side(a, b, c.normal, c.point, collision_pair);
        // The normal is flipped so that each side receives one pointing towards itself.
        queue_side(b, a, -c.normal, c.point, collision_pair);
      });
    }
  }
  contacts_.end_step();
}

void Physics2D::step(float dt) {
  if (entries_.empty() && bodies_.empty()) return;
  refresh();
  for (Body2D* b : bodies_) {
    if (!b->is_active_and_enabled() || b->is_kinematic) {
      // Forces given to a body that isn't simulated are dropped, so they can't pile up and act all
      // at once later.
      b->clear_force();
      continue;
    }
    integrate(*b, dt);
  }
  find_contacts();
  // The walks over entries_ and bodies_ are finished here, so callbacks may add or remove
  // colliders and bodies.
  contacts_.deliver();
}

}  // namespace kl
