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

}  // namespace kl
