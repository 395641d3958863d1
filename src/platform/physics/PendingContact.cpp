#include "platform/physics/PendingContact.hpp"

#include "platform/core/SceneObject.hpp"

namespace kl {

void deliver_contacts(const std::vector<PendingContact>& pending) {
  for (const PendingContact& p : pending) {
    SceneObject& o = *p.target;
    if (o.is_destroyed()) continue;
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      if (!c->started || !c->is_active_and_enabled()) continue;
      if (p.collision) c->on_collision_enter(p.contact);
      else c->on_trigger_enter(p.contact);
    }
  }
}

}  // namespace kl
