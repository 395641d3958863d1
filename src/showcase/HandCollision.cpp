/*
 * Turns a contact with a tagged object into a delayed hit reaction: the handler starts a
 * MoveRoutines coroutine on the defender model and logs the hit.
 */
#include "showcase/HandCollision.hpp"

#include "platform/core.hpp"
#include "showcase/MoveRoutines.hpp"

namespace kl {

void HandCollision::on_collision_enter(const Contact& contact) {
  // The object is tested first because its tag is read through the pointer.
  if (!contact.other_object || contact.other_object->tag() != "head") return;
  start_routine(PlayActionGetHit(0.02f, "GetHit2"));
  engine().log().info("Head Hit");
}

Routine HandCollision::PlayActionGetHit(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionGetHit(animationObject2, inputTime, std::move(animationName));
}

}  // namespace kl
