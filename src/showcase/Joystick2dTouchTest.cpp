/*
 * Moves a 2D body from flags held by each component instance. The base class writes them in the
 * frame update and the physics step reads them. The walk fade is started by side_touched(), so a
 * mouse press moves the body without changing the clip.
 */
#include "showcase/Joystick2dTouchTest.hpp"

#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/physics.hpp"
#include "showcase/MoveRoutines.hpp"

namespace kl {

void Joystick2dTouchTest::reflect(TypeBuilder<Joystick2dTouchTest>& t) {
  reflect_common(t);
  t.field("moveLeft", &Joystick2dTouchTest::moveLeft)
      .field("moveRight", &Joystick2dTouchTest::moveRight)
      .field("doJump", &Joystick2dTouchTest::doJump);
}

void Joystick2dTouchTest::side_touched(bool left) {
  if (LegacyAnimation* a = MoveRoutines::legacy_of(animationObject))
    a->cross_fade(left ? "WalkBackward1" : "WalkForward1", 0.7f);
}

void Joystick2dTouchTest::stop_body() {
  if (Body2D* body = object().get_component<Body2D>()) body->velocity = Vec2(0.0f);
}

void Joystick2dTouchTest::on_physics_step() {
  Body2D* body = object().get_component<Body2D>();
  if (!body) return;
  // Walking sets the whole velocity: a rise in progress stops each step a side is held.
  if (moveLeft) body->velocity = Vec2(moveSpeed, 0.0f);
  if (moveRight) body->velocity = Vec2(-moveSpeed, 0.0f);
  // At the default limit of 2, a rise of 1.9 gets another push; at 2 the flag is cleared instead,
  // so the jump ends even while the finger stays down.
  if (doJump) {
    if (body->velocity.y < maxJumpVelocity)
      body->add_force(Vec2(0.0f, jumpForce));
    else
      doJump = false;
  }
}

}  // namespace kl
