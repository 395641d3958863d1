// Bodies: gravity and continuous forces, landing on colliders, collision callbacks on both sides,
// kinematic bodies on animated joints, ignoring collisions, detection off; the 2D world alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/PhysicsTestScene.hpp"

namespace kl::test {
namespace {

// Builds small scenes from JSON text, runs the physics in steps of 0.02 s and checks where bodies
// end up and what their ContactLog components heard. Each test makes its own scene, runs it with
// steps() or frames(), and may change velocities, forces or poses in between. body_scene()
// supplies a falling ball, with or without this floor. The floor's top face lies at y = 0 (centre
// -0.5, height 1), so a ball of radius 0.5 rests at y = 0.5. The 2D tests write out scenes of
// their own.
const std::string kFloor =
    R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}, {"type": "ContactLog"}]})";

// Both strings are pasted in as raw JSON: body_fields must be an object such as {"mass": 2}, and
// thrust an array of three numbers.
std::string body_scene(const std::string& body_fields, const std::string& thrust, bool with_floor) {
  return std::string(R"({"objects": [)") + (with_floor ? kFloor + ", " : "") +
         R"({"name": "Ball", "position": [0, 10, 0], "components": [
             {"type": "Rigidbody", "fields": )" + body_fields + R"(},
             {"type": "SphereCollider", "fields": {"radius": 0.5}},
             {"type": "Thruster", "fields": {"force": )" + thrust + R"(}},
             {"type": "ContactLog"}]}]})";
}

TEST(Rigidbody, GravityAndForcesIntegrateStepByStep) {
  // mass and gravity repeat what the body JSON says, because the expected sums below use them.
  // Change both together.
  struct Case {
    const char* name;
    std::string body;
    Vec3 force;
    float mass;
    bool gravity;
  } cases[] = {
      {"free fall", R"({})", Vec3(0), 1.0f, true},
      {"hovering: a force that cancels gravity", R"({"mass": 2})", Vec3(0, 19.62f, 0), 2.0f, true},
      {"pushed sideways without gravity", R"({"mass": 2, "use_gravity": false})", Vec3(4, 0, 0), 2.0f, false},
      {"thrown and falling", R"({"velocity": [3, 5, 0]})", Vec3(0), 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string f = "[" + std::to_string(c.force.x) + ", " + std::to_string(c.force.y) + ", " + std::to_string(c.force.z) + "]";
    PhysicsScene s(body_scene(c.body, f, false));
    Rigidbody& rb = s.get<Rigidbody>("Ball");
    // The same sums in the same order: bit for bit.
    Vec3 v = rb.velocity, p = s.object("Ball").transform().position();
    s.steps(1);  // the first step runs before the thruster has started
    // Gravity alone acts in this step, so even the hovering body picks up -9.81 * 0.02 = -0.1962
    // and then drifts down at about that speed instead of standing still.
    v += (c.gravity ? Vec3(0, -9.81f, 0) : Vec3(0)) * 0.02f;
    // The position moves by the velocity just updated, not the old one. In free fall, 51 steps
    // therefore drop the ball 9.81 * 0.0004 * (1 + 2 + ... + 51), about 5.20, to y of about 4.80.
    p += v * 0.02f;
    Vec3 accel = Vec3(0);
    // Takes the force as the component parsed it, since std::to_string in the scene text keeps
    // just six decimals.
    Vec3 push = s.get<Thruster>("Ball").force / c.mass;
    if (c.gravity) accel += Vec3(0, -9.81f, 0);
    for (int i = 0; i < 50; ++i) {
      s.steps(1);
      // Float addition depends on grouping, so push and gravity are summed before the
      // multiplication, or the exact comparisons below could fail in the last bit.
      v += (push + accel) * 0.02f;
      p += v * 0.02f;
    }
    EXPECT_EQ(rb.velocity, v);
    EXPECT_EQ(s.object("Ball").transform().position(), p);
  }
}

TEST(Rigidbody, AForceActsForOneStepOnly) {
  PhysicsScene s(body_scene(R"({"use_gravity": false})", "[0, 0, 0]", false));
  // One frame lets the components start before the force is added by hand.
  s.frames(1);
  Rigidbody& rb = s.get<Rigidbody>("Ball");
  rb.add_force(Vec3(10, 0, 0));
  s.steps(1);
  EXPECT_FLOAT_EQ(rb.velocity.x, 10.0f * 0.02f);
  EXPECT_EQ(rb.pending_force(), Vec3(0));
  // A force that stayed pending would add 0.2 in each of these steps and bring the speed to 1.2.
  s.steps(5);
  EXPECT_FLOAT_EQ(rb.velocity.x, 10.0f * 0.02f);
}

TEST(Rigidbody, LandsOnTheFloorAndBothSidesHearOnce) {
  PhysicsScene s(body_scene(R"({})", "[0, 0, 0]", true));
  // The 9.5 units of fall take about 70 steps. The remaining 80 or so show that the ball stays put
  // and that resting contact makes no further callbacks.
  s.steps(150);
  Vec3 p = s.object("Ball").transform().position();
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
  // One step of gravity adds about 0.196 downward, so this tolerance holds only if the contact
  // cancels it in the step itself.
  EXPECT_NEAR(s.get<Rigidbody>("Ball").velocity.y, 0.0f, 1e-6f);
  EXPECT_EQ(s.log("Ball").collisions_from("Floor"), 1);
  EXPECT_EQ(s.log("Floor").collisions_from("Ball"), 1);
  EXPECT_TRUE(s.log("Ball").heard[0].collision);
}

TEST(Rigidbody, FallsThroughWhatItIgnoresOrWhenDetectionIsOff) {
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "ignore_collision" : "detect_collisions off");
    PhysicsScene s(body_scene(ignore ? R"({})" : R"({"detect_collisions": false})", "[0, 0, 0]", true));
    // The pair is set before the first step, well before the ball can reach the floor.
    if (ignore) s.world().ignore_collision(s.get<SphereCollider>("Ball"), s.get<BoxCollider>("Floor"));
    s.steps(150);
    // The floor's underside is at y = -1, so a ball below -5 has passed right through it. Three
    // seconds of free fall take it to about -34.
    EXPECT_LT(s.object("Ball").transform().position().y, -5.0f);
    EXPECT_TRUE(s.log("Ball").heard.empty());
    EXPECT_TRUE(s.log("Floor").heard.empty());
  }
}

// The hand circles the shoulder at (0, 1.5) with radius 0.8, and the head's centre is at (0.9,
// 1.6). They touch when the centres are closer than 0.1 + 0.2 = 0.3: at 60 degrees the distance is
// about 0.36, at 65 about 0.295.
TEST(Rigidbody, AKinematicHandOnAnAnimatedJointHitsAHead) {
  // The striker's hand is a kinematic body on a joint; the defender's head a plain collider tagged "head".
  PhysicsScene s(R"({"objects": [
    {"name": "Striker", "children": [{"name": "Shoulder", "position": [0, 1.5, 0], "children": [
      {"name": "Hand", "position": [0, 0.8, 0], "components": [
        {"type": "Rigidbody", "fields": {"is_kinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 0.1}}, {"type": "ContactLog"}]}]}]},
    {"name": "Defender", "position": [0.9, 0, 0], "components": [{"type": "ContactLog"}], "children": [
      {"name": "Head", "tag": "head", "position": [0, 1.6, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "ContactLog"}]}]}
  ]})");
  s.frames(1);
  // The shoulder swings the hand from straight up to straight ahead, 5 degrees a step, and back.
  auto swing = [&](float degrees) {
    // A negative angle about z turns the upright arm toward +x, where the defender stands.
    s.object("Striker/Shoulder").transform().set_local_rotation(glm::angleAxis(glm::radians(-degrees), Vec3(0, 0, 1)));
    s.steps(1);
  };
  for (float d = 0; d <= 90; d += 5) swing(d);
  // 90 degrees is posed twice in a row, so the hand stays in the head from 65 degrees up and back
  // to 65 without a break, which makes one contact start.
  for (float d = 90; d >= 0; d -= 5) swing(d);
  EXPECT_EQ(s.log("Striker/Shoulder/Hand").collisions_from("Head"), 1);
  EXPECT_EQ(s.log("Defender/Head").collisions_from("Hand"), 1);
  EXPECT_TRUE(s.log("Defender").heard.empty());  // no body there: the head's object alone hears
  // Kinematic bodies and plain colliders are never pushed.
  EXPECT_EQ(s.object("Defender/Head").transform().position(), Vec3(0.9f, 1.6f, 0));
  swing(60);  // the hand's collider follows the pose
  EXPECT_NEAR(s.get<SphereCollider>("Striker/Shoulder/Hand").world_shape().center.x, 0.8f * std::sin(glm::radians(60.0f)), 1e-5f);
  EXPECT_NEAR(s.object("Striker/Shoulder/Hand").transform().position().x, 0.8f * std::sin(glm::radians(60.0f)), 1e-5f);
}

// The crate and the box have default colliders, and the expected heights show them to be 1 unit
// high: 2 + 0.5 = 2.5 for the crate, one unit more for the box.
TEST(Rigidbody, ADynamicBodyRestsOnAMoverAndBodiesOnBodies) {
  PhysicsScene s(std::string(R"({"objects": [)") + kFloor + R"(,
    {"name": "Fighter", "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}]},
    {"name": "Crate", "position": [0, 4, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "ContactLog"}]},
    {"name": "Box", "position": [0, 7, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "ContactLog"}]}
  ]})");
  s.steps(200);
  // On top of the capsule (its top at y = 2), and the second box on the first.
  EXPECT_NEAR(s.object("Crate").transform().position().y, 2.5f, 2e-2f);
  // The tolerance is wider than for the crate, as the box also inherits any error in the crate's
  // height.
  EXPECT_NEAR(s.object("Box").transform().position().y, 3.5f, 3e-2f);
  // Counts are kept per other object: the crate hears the fighter and the box once each, though it
  // touches both for many steps.
  EXPECT_EQ(s.log("Crate").collisions_from("Fighter"), 1);
  EXPECT_EQ(s.log("Crate").collisions_from("Box"), 1);
  EXPECT_EQ(s.log("Box").collisions_from("Crate"), 1);
}

TEST(Body2D, LandsOnABoxAndStaysThere) {
  // Both shapes reach 0.5 below their centre, so one expected height serves for the two.
  for (const char* shape : {R"({"type": "CircleCollider2D", "fields": {"radius": 0.5}})",
                            R"({"type": "BoxCollider2D", "fields": {"size": [1, 1]}})"}) {
    SCOPED_TRACE(shape);
    PhysicsScene s(std::string(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}, {"type": "ContactLog"}]},
      {"name": "Hero", "position": [1, 3, 2], "components": [{"type": "Body2D"}, )") + shape + R"(, {"type": "ContactLog"}]}
    ]})");
    s.steps(150);
    Vec3 p = s.object("Hero").transform().position();
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 2.0f);  // the 2D world leaves depth alone
    EXPECT_NEAR(s.get<Body2D>("Hero").velocity.y, 0.0f, 1e-6f);
    EXPECT_EQ(s.log("Hero").collisions_from("Ground"), 1);
    EXPECT_EQ(s.log("Ground").collisions_from("Hero"), 1);
  }
}

TEST(Body2D, WalksAndJumpsWithVelocityAndForce) {
  // The touch bench: a set sideways velocity, and an upward force each step until it rises fast enough.
  PhysicsScene s(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
    {"name": "Hero", "position": [0, 0.5, 0], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]}
  ]})");
  s.steps(5);
  Body2D& rb = s.get<Body2D>("Hero");
  int pushes = 0;
  for (int i = 0; i < 50; ++i) {
    rb.velocity = Vec2(5, 0);
    // The line above has just set the upward speed to 0, so the first condition holds in each
    // round and the counter alone ends the pushes, after three rounds.
    if (rb.velocity.y < 2.0f && pushes < 3) {
      rb.add_force(Vec2(0, 50));
      ++pushes;
    }
    s.steps(1);
  }
  // 50 steps * 0.02 s * 5 = 5 units: neither the ground contact nor the pushes may slow the walk.
  EXPECT_NEAR(s.object("Hero").transform().position().x, 5.0f, 1e-3f);
  // Setting the velocity each step zeroes its upward part again: the force never lifts it far.
  EXPECT_LT(s.object("Hero").transform().position().y, 0.55f);
  EXPECT_GE(s.object("Hero").transform().position().y, 0.5f - 1e-4f);
}

// The gate spans y = 1.25 to 1.75 and the circle's radius is 0.25, so they overlap while the
// centre falls from 2 to 1. That takes several steps but must give one callback on each side.
TEST(Body2D, FallsThroughATriggerAndHearsItOnce) {
  PhysicsScene s(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
    {"name": "Gate", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider2D", "fields": {"is_trigger": true, "size": [4, 0.5]}}, {"type": "ContactLog"}]},
    {"name": "Hero", "position": [0, 4, 0], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "ContactLog"}]}
  ]})");
  s.steps(150);
  EXPECT_NEAR(s.object("Hero").transform().position().y, 0.25f, 1e-3f);
  EXPECT_EQ(s.log("Hero").triggers_from("Gate"), 1);
  EXPECT_EQ(s.log("Gate").triggers_from("Hero"), 1);
  EXPECT_EQ(s.log("Hero").collisions_from("Ground"), 1);
  auto debug = s.world().physics_2d().debug_colliders();
  // Must stop the test on failure, because the lines below index the list. They also expect scene
  // order: Ground, Gate, Hero.
  ASSERT_EQ(debug.size(), 3u);
  EXPECT_TRUE(debug[1].trigger);
  EXPECT_EQ(debug[2].shape.kind, WorldShape2D::Kind::circle);
}

TEST(Body2D, IgnoreCollisionLetsItFallThrough) {
  PhysicsScene s(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
    {"name": "Hero", "position": [0, 3, 0], "components": [{"type": "Body2D", "fields": {"gravity_scale": 2}}, {"type": "CircleCollider2D"}, {"type": "ContactLog"}]}
  ]})");
  s.world().physics_2d().ignore_collision(s.get<CircleCollider2D>("Hero"), s.get<BoxCollider2D>("Ground"));
  s.steps(100);
  // The ground's underside is at y = -1, so this is far past it, not merely sunk in.
  EXPECT_LT(s.object("Hero").transform().position().y, -10.0f);
  EXPECT_TRUE(s.log("Hero").heard.empty());
}

}  // namespace
}  // namespace kl::test
