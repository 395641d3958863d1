/*
 * Moves a 3D rigid body from the flags that JoystickBench writes through the references in
 * flags(). Presses arrive in the frame update and are acted on in the physics step, until a
 * release clears them and calls stop_body().
 */
#include "showcase/Joystick2dTouch.hpp"

#include "platform/core.hpp"
#include "platform/physics.hpp"
#include "showcase/MoveRoutines.hpp"

namespace kl {

bool Joystick2dTouch::moveLeft = false;
bool Joystick2dTouch::moveRight = false;
bool Joystick2dTouch::doJump = false;

void Joystick2dTouch::reflect(TypeBuilder<Joystick2dTouch>& t) { reflect_common(t); }

void Joystick2dTouch::stop_body() {
  if (Rigidbody* body = object().get_component<Rigidbody>()) body->velocity = Vec3(0.0f);
}

void Joystick2dTouch::on_physics_step() {
  Rigidbody* body = object().get_component<Rigidbody>();
  if (!body) return;
  if (moveLeft) {
    body->velocity = Vec3(moveSpeed, 0.0f, 0.0f);
    start_routine(PlayActionGetHit(0.02f, "WalkBackward1"));
  }
  // Tested after the left side: with both held, the velocity ends at -moveSpeed, yet both walk
  // routines have started.
  if (moveRight) {
    body->velocity = Vec3(-moveSpeed, 0.0f, 0.0f);
    start_routine(PlayActionGetHit(0.02f, "WalkForward1"));
  }
  if (doJump) {
    if (body->velocity.y < maxJumpVelocity)
      body->add_force(Vec3(0.0f, jumpForce, 0.0f));
    else
      doJump = false;
  }
}

Routine Joystick2dTouch::PlayActionGetHit(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionGetHit(animationObject, inputTime, std::move(animationName));
}

}  // namespace kl
