// The capsule mover: walking on ground, sliding along walls, stepping off ledges and up steps,
// crouching under a beam, and two movers that cannot pass through each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/PhysicsTestScene.hpp"

namespace kl::test {
namespace {

// A fighter-sized mover: 2 high, radius 0.5, standing on its object's position.
std::string mover(const std::string& name, Vec3 at, Vec3 motion, bool walks = true) {
  std::string s = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
                  std::to_string(at.y) + ", " + std::to_string(at.z) +
                  R"(], "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}})";
  if (walks)
    s += R"(, {"type": "Walker", "fields": {"motion": [)" + std::to_string(motion.x) + ", " +
         std::to_string(motion.y) + ", " + std::to_string(motion.z) + "]}}";
  return s + "]}";
}

std::string box(const std::string& name, Vec3 center, Vec3 size) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(center.x) + ", " + std::to_string(center.y) +
         ", " + std::to_string(center.z) + R"(], "components": [{"type": "BoxCollider", "fields": {"size": [)" +
         std::to_string(size.x) + ", " + std::to_string(size.y) + ", " + std::to_string(size.z) + "]}}]}";
}

std::string scene(std::initializer_list<std::string> objects) {
  std::string s = R"({"objects": [)";
  bool first = true;
  for (const std::string& o : objects) {
    s += (first ? "" : ", ") + o;
    first = false;
  }
  return s + "]}";
}

const std::string kFloor = box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));  // top at y = 0

TEST(CapsuleMover, WalksOnFlatGroundAndStaysGrounded) {
  PhysicsScene s(scene({kFloor, mover("Fighter", Vec3(0), Vec3(0.05f, -0.02f, 0))}));
  s.frames(30);
  Walker& w = s.get<Walker>("Fighter");
  Vec3 p = s.object("Fighter").transform().position();
  EXPECT_NEAR(p.x, 1.5f, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  for (bool g : w.grounded) EXPECT_TRUE(g);
  CapsuleMover& cc = s.get<CapsuleMover>("Fighter");
  EXPECT_NEAR(cc.velocity().x, 0.05f * 60.0f, 1e-2f);
  EXPECT_NEAR(cc.velocity().y, 0.0f, 1e-2f);
  EXPECT_TRUE(cc.collision_flags() & CapsuleMover::collided_below);
}

TEST(CapsuleMover, SlidesAlongAWallItWalksInto) {
  struct Case {
    const char* name;
    Vec3 motion;
    float x, z;  // where it ends after 60 frames
  } cases[] = {
      {"straight in", Vec3(0.1f, -0.02f, 0), 2.5f, 0.0f},
      {"slanted in", Vec3(0.1f, -0.02f, 0.05f), 2.5f, 3.0f},
      {"along it", Vec3(0, -0.02f, 0.05f), 0.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s(scene({kFloor, box("Wall", Vec3(3.5f, 1, 0), Vec3(1, 2, 20)), mover("Fighter", Vec3(0), c.motion)}));
    s.frames(60);
    Vec3 p = s.object("Fighter").transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-3f);
    EXPECT_NEAR(p.z, c.z, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_TRUE(s.get<CapsuleMover>("Fighter").is_grounded());
  }
}

TEST(CapsuleMover, StepsOffALedgeAndFalls) {
  // The floor ends at x = 2; the mover walks off it with a steady pull down.
  PhysicsScene s(scene({box("Floor", Vec3(-3, -0.5f, 0), Vec3(10, 1, 10)), mover("Fighter", Vec3(0), Vec3(0.05f, -0.1f, 0))}));
  s.frames(90);
  Walker& w = s.get<Walker>("Fighter");
  ASSERT_EQ(w.grounded.size(), 90u);
  EXPECT_TRUE(w.grounded.front());
  std::size_t left = 0;
  while (left < w.grounded.size() && w.grounded[left]) ++left;
  ASSERT_LT(left, w.grounded.size()) << "never left the ground";
  // It stays on until its capsule has passed the edge, then never touches ground again.
  EXPECT_GT(w.positions[left].x, 2.0f);
  EXPECT_LT(w.positions[left].x, 2.6f);
  for (std::size_t i = left; i < w.grounded.size(); ++i) EXPECT_FALSE(w.grounded[i]) << "frame " << i;
  for (std::size_t i = left + 1; i < w.positions.size(); ++i) EXPECT_LT(w.positions[i].y, w.positions[i - 1].y);
  EXPECT_LT(w.positions.back().y, -3.0f);
}

TEST(CapsuleMover, ClimbsStepsUpToTheStepOffset) {
  // Steps under the radius are climbed on the capsule's round bottom; taller ones (up to the step
  // offset) by stepping up, across and down.
  struct Case {
    float step_height, step_offset;
    float x, y;  // where it ends
  } cases[] = {{0.2f, 0.3f, 4.0f, 0.2f},  {0.29f, 0.3f, 4.0f, 0.29f}, {0.5f, 0.3f, 1.5f, 0.0f},
               {0.55f, 0.6f, 4.0f, 0.55f}, {0.65f, 0.6f, 1.5f, 0.0f},  {0.2f, 0.0f, 1.6f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step_height << " offset " << c.step_offset);
    PhysicsScene s(scene({kFloor, box("Step", Vec3(5, c.step_height * 0.5f, 0), Vec3(6, c.step_height, 10)),
                          mover("Fighter", Vec3(0), Vec3(0.05f, -0.02f, 0))}));
    s.get<CapsuleMover>("Fighter").step_offset = c.step_offset;
    s.frames(80);
    Vec3 p = s.object("Fighter").transform().position();
    EXPECT_NEAR(p.x, c.x, 2e-3f);
    EXPECT_NEAR(p.y, c.y, 2e-3f);
    EXPECT_TRUE(s.get<CapsuleMover>("Fighter").is_grounded());
  }
}

TEST(CapsuleMover, WalksUpSlopesUnderTheLimitOnly) {
  for (float degrees : {30.0f, 60.0f}) {
    SCOPED_TRACE(degrees);
    // A long ramp whose upper face leaves the floor at x = 2.
    float t = glm::radians(degrees);
    Vec3 c = Vec3(2, 0, 0) - Vec3(-std::sin(t), std::cos(t), 0) * 0.5f + Vec3(std::cos(t), std::sin(t), 0) * 5.0f;
    std::string ramp = R"({"name": "Ramp", "position": [)" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                       R"(, 0], "euler": [0, 0, )" + std::to_string(degrees) +
                       R"(], "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]})";
    PhysicsScene s(scene({kFloor, ramp, mover("Fighter", Vec3(0), Vec3(0.05f, -0.05f, 0))}));
    s.frames(120);
    Vec3 p = s.object("Fighter").transform().position();
    if (degrees < 45.0f) {
      EXPECT_NEAR(p.x, 6.0f, 1e-3f);
      // The capsule's round bottom rests on the slope: its lowest point floats a little above it.
      EXPECT_NEAR(p.y, (p.x - 2.0f) * std::tan(t) + 0.5f / std::cos(t) - 0.5f, 1e-2f);
      EXPECT_TRUE(s.get<CapsuleMover>("Fighter").is_grounded());
    } else {
      EXPECT_LT(p.x, 2.0f);
      EXPECT_NEAR(p.y, 0.0f, 1e-2f);
    }
  }
}

TEST(CapsuleMover, CrouchingPassesUnderABeamThatStopsAStandingMover) {
  // The beam's underside is at y = 1.5: a standing capsule (2 high) bumps it, a crouching one (1 high) passes.
  for (bool crouch : {false, true}) {
    SCOPED_TRACE(crouch ? "crouching" : "standing");
    PhysicsScene s(scene({kFloor, box("Beam", Vec3(3, 2, 0), Vec3(1, 1, 20)), mover("Fighter", Vec3(0), Vec3(0.1f, -0.02f, 0))}));
    CapsuleMover& cc = s.get<CapsuleMover>("Fighter");
    if (crouch) {
      cc.set_height(1.0f);
      cc.set_center(Vec3(0, 0.5f, 0));
    }
    s.frames(60);
    Vec3 p = s.object("Fighter").transform().position();
    EXPECT_NEAR(p.x, crouch ? 6.0f : 2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    const WorldShape& shape = cc.world_shape();
    EXPECT_NEAR(shape.b.y + shape.radius, crouch ? 1.0f : 2.0f, 1e-4f);
    EXPECT_NEAR(shape.a.y - shape.radius, 0.0f, 1e-3f);
  }
}

TEST(CapsuleMover, TwoMoversBlockEachOther) {
  struct Case {
    const char* name;
    float b_motion;
    float a_x, b_x;
  } cases[] = {{"one walks into a standing one", 0.0f, 2.0f, 3.0f}, {"both walk in", -0.05f, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s(scene({kFloor, mover("A", Vec3(0), Vec3(0.1f, -0.02f, 0)),
                          mover("B", Vec3(3, 0, 0), Vec3(c.b_motion, -0.02f, 0), c.b_motion != 0.0f)}));
    s.frames(60);
    float ax = s.object("A").transform().position().x;
    float bx = s.object("B").transform().position().x;
    if (c.a_x >= 0) {
      EXPECT_NEAR(ax, c.a_x, 1e-3f);
      EXPECT_FLOAT_EQ(bx, c.b_x);
    }
    EXPECT_NEAR(bx - ax, 1.0f, 1e-3f);  // the two radii
    EXPECT_TRUE(s.get<CapsuleMover>("A").collision_flags() & CapsuleMover::collided_sides);
  }
}

TEST(CapsuleMover, IgnoresItsOwnChildrenAndTriggers) {
  // A solid limb collider under the mover and a trigger wall in its path block nothing.
  PhysicsScene s(R"({"objects": [)" + kFloor + ", " + R"(
    {"name": "Zone", "position": [2, 1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 20]}}]},
    {"name": "Fighter", "components": [
       {"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}},
       {"type": "Walker", "fields": {"motion": [0.05, -0.02, 0]}}],
     "children": [{"name": "Fist", "position": [0.6, 1, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}]}]}
  ]})");
  s.get<BoxCollider>("Zone").is_trigger = true;
  s.frames(60);
  EXPECT_NEAR(s.object("Fighter").transform().position().x, 3.0f, 1e-3f);
}

TEST(CapsuleMover, AColliderMadeATriggerStopsBlockingAtOnce) {
  // Paused: no physics step refreshes the world between the moves.
  PhysicsScene s(scene({kFloor, box("Gate", Vec3(2, 1, 0), Vec3(1, 2, 20)), mover("Fighter", Vec3(0), Vec3(0.05f, 0, 0))}));
  s.t.engine->set_time_scale(0.0f);
  s.frames(40);
  EXPECT_NEAR(s.object("Fighter").transform().position().x, 1.0f, 1e-3f);
  s.get<BoxCollider>("Gate").is_trigger = true;
  s.frames(40);
  EXPECT_NEAR(s.object("Fighter").transform().position().x, 3.0f, 1e-3f);
}

TEST(CapsuleMover, IgnoreCollisionLetsItWalkThroughAWall) {
  PhysicsScene s(scene({kFloor, box("Wall", Vec3(2.5f, 1, 0), Vec3(1, 2, 20)), mover("Fighter", Vec3(0), Vec3(0.1f, -0.02f, 0))}));
  s.world().ignore_collision(s.get<BoxCollider>("Wall"), s.get<CapsuleMover>("Fighter"));
  s.frames(60);
  EXPECT_NEAR(s.object("Fighter").transform().position().x, 6.0f, 1e-3f);
  // Restored, the wall holds it: walking back it stops on the wall's far side.
  s.world().ignore_collision(s.get<BoxCollider>("Wall"), s.get<CapsuleMover>("Fighter"), false);
  s.get<Walker>("Fighter").motion = Vec3(-0.1f, -0.02f, 0);
  s.frames(60);
  EXPECT_NEAR(s.object("Fighter").transform().position().x, 3.5f, 1e-3f);
}

TEST(CapsuleMover, MovesWithoutTimeAndReportsNoVelocity) {
  // Time scale 0 (paused): a crouch-style move by a plain distance still moves it; velocity is zero.
  PhysicsScene s(scene({kFloor, mover("Fighter", Vec3(0), Vec3(0.05f, 0, 0))}));
  s.t.engine->set_time_scale(0.0f);
  s.frames(10);
  EXPECT_NEAR(s.object("Fighter").transform().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(s.get<CapsuleMover>("Fighter").velocity(), Vec3(0.0f));
  EXPECT_TRUE(s.get<CapsuleMover>("Fighter").is_grounded());
}

}  // namespace
}  // namespace kl::test
