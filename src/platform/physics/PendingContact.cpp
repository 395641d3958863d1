/*
 * Sends queued contact callbacks once the search is over, and tells whether a target still has
 * components waiting to start. ContactTracker asks the latter while it queues, and drops a new
 * pair's callbacks if the answer is yes.
 */
#include "platform/physics/PendingContact.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Body2D.hpp"

namespace kl {

void deliver_contacts(const std::vector<PendingContact>& pending) {
  for (const PendingContact& p : pending) {
    SceneObject& o = *p.target;
    // An earlier callback in this batch may have destroyed the object.
    if (o.is_destroyed()) continue;
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      // Read anew for each callback, since an earlier one may have switched the component off.
      if (!c->has_started() || !c->is_active_and_enabled()) continue;
      if (p.collision) c->on_collision_enter(p.contact);
      else c->on_trigger_enter(p.contact);
    }
  }
}

bool has_unstarted_listener(const SceneObject& target) {
  for (const auto& owned : target.components()) {
    const Component* c = owned.get();
    if (c->has_started() || !c->is_active_and_enabled()) continue;
    // Colliders and bodies don't count as listeners, so an unstarted one doesn't hold the pair
    // back.
    if (dynamic_cast<const Collider*>(c) || dynamic_cast<const Rigidbody*>(c) || dynamic_cast<const Collider2D*>(c) ||
        dynamic_cast<const Body2D*>(c))
      continue;
    return true;
  }
  return false;
}

bool any_unstarted_listener(const std::vector<PendingContact>& pending, std::size_t from) {
  for (std::size_t i = from; i < pending.size(); ++i)
    if (has_unstarted_listener(*pending[i].target)) return true;
  return false;
}

}  // namespace kl
