#pragma once
// A trigger or collision callback waiting to be sent: contacts are found first, sent afterwards, so
// callbacks that move or switch colliders cannot disturb the search.
#include <vector>

#include "platform/core/Contact.hpp"

namespace kl {

class SceneObject;

struct PendingContact {
  SceneObject* target = nullptr;  // whose components get the callback
  Contact contact;
  bool collision = false;         // on_collision_enter; otherwise on_trigger_enter
};

// Sends each callback, in order, to the started, enabled components of its target.
void deliver_contacts(const std::vector<PendingContact>& pending);

// True when some enabled component of `target` (colliders and bodies aside) has not started yet: a
// scene's first physics step comes before on_start, so a contact found then waits for a later step.
bool has_unstarted_listener(const SceneObject& target);

// True when any target of pending[from..] has an unstarted listener.
bool any_unstarted_listener(const std::vector<PendingContact>& pending, std::size_t from);

}  // namespace kl
