// The fight start, the camera follow with its bounds, the axis hold and the limb triggers, in small
// scenes of their own.
#include <gtest/gtest.h>

#include "game/GameComponents.hpp"
#include "fight/Fix_XYZ.hpp"
#include "fight/SmoothFollow.hpp"
#include "fight/FightFixture.hpp"
#include "platform/physics.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

class SceneHelpers : public ::testing::Test {
 protected:
  // The scenes below name game components such as SmoothFollow and Fix_XYZ, so these must be
  // registered before t.start() loads one.
  void SetUp() override { register_game_components(t.engine->registry()); }
  TestEngine t;
};

TEST_F(SceneHelpers, FollowHeadsTenUnitsTowardTheOpponentsSideWithinItsBounds) {
  struct Row {
    const char* name;
    float target_x, opponent_x, max_left, max_right;
    float expect_x;  // after one frame of 0.1 s from camera x 0
  };
  // The goal is the target's x plus or minus 10, and a frame of 0.1 s covers a tenth of the way
  // from 0. In the first row the goal is 10 and the step 1.0; in the second it is 5 - 10 = -5 and
  // the step -0.5. The last two rows repeat these steps with a bound in the way, so 1.0 is cut to
  // 0.25 and -0.5 to -0.2.
  const Row rows[] = {
      {"opponent to the right", 0, 5, -100, 100, 1.0f},
      {"opponent to the left", 5, 0, -100, 100, -0.5f},
      {"held at Max_Right", 0, 5, -100, 0.25f, 0.25f},
      {"held at Max_Left", 5, 0, -0.2f, 100, -0.2f},
  };
  for (const Row& r : rows) {
    char scene[1024];
    std::snprintf(scene, sizeof scene, R"({"objects": [
      {"name": "Cam", "position": [0, 0, 7], "components": [{"type": "SmoothFollow", "fields": {
        "target": "A", "Opponent": "B", "Camposition": -51, "Max_Left": %g, "Max_Right": %g}}]},
      {"name": "A", "position": [%g, 2, 0]}, {"name": "B", "position": [%g, 0, 0]}]})",
                  r.max_left, r.max_right, r.target_x, r.opponent_x);
    const std::string name = std::string("Follow") + std::to_string(&r - rows);  // scene files are cached by name
    t.write_scenes({{name, scene}});
    t.start(name);
    t.run_frames(1, 0.1);
    Vec3 cam = t.find("Cam")->transform().position();
    EXPECT_NEAR(cam.x, r.expect_x, 1e-4f) << r.name;
    // The depth is not eased: z jumps from 7 to Camposition within the first frame, so it can be
    // compared exactly.
    EXPECT_EQ(cam.z, -51.0f) << r.name;
    // The goal is 5 above the target's y of 2; a fifth of the way from 0 to 7 is 1.4.
    EXPECT_NEAR(cam.y, 0.0f + (2.0f + 5.0f) * 0.2f, 1e-4f) << r.name;  // heightDamping 2 x 0.1 s
  }
}

// With no target set, the position must stay exactly as the file gave it, z included.
TEST_F(SceneHelpers, FollowWithoutTargetDoesNothing) {
  t.write_scenes({{"S", R"({"objects": [{"name": "Cam", "position": [1, 2, 3], "components": [{"type": "SmoothFollow"}]}]})"}});
  t.start("S");
  t.run_frames(5);
  EXPECT_EQ(t.find("Cam")->transform().position(), Vec3(1, 2, 3));
}

TEST_F(SceneHelpers, AxisHoldReturnsOnlyTheHeldAxesAtEachPhysicsStep) {
  struct Row {
    bool x, y, z;
    Vec3 expect;
  };
  // The object starts at (1, 2, 3) and is moved to (5, 6, 7). A held axis goes back to its first
  // number and a free one keeps the second, so holding x and z gives (1, 6, 3).
  const Row rows[] = {{false, false, false, Vec3(5, 6, 7)}, {true, true, true, Vec3(1, 2, 3)},
                      {true, false, true, Vec3(1, 6, 3)}, {false, true, false, Vec3(5, 2, 7)}};
  for (const Row& r : rows) {
    char scene[512];
    // The flags are written as the words true and false, because the loader refuses a number for a
    // bool field.
    std::snprintf(scene, sizeof scene,
                  R"({"objects": [{"name": "O", "position": [1, 2, 3], "components": [{"type": "Fix_XYZ", "fields": {"X_": %s, "Y_": %s, "Z_": %s}}]}]})",
                  r.x ? "true" : "false", r.y ? "true" : "false", r.z ? "true" : "false");
    // The row's index makes the name new in each round, Hold0 to Hold3, so that no round gets the
    // cached scene of the one before.
    const std::string name = std::string("Hold") + std::to_string(&r - rows);
    t.write_scenes({{name, scene}});
    t.start(name);
    // This frame must run before the move, so that the component takes its held position from the
    // place in the file.
    t.run_frames(1);
    t.find("O")->transform().set_position(Vec3(5, 6, 7));
    t.run_frames(3);
    EXPECT_EQ(t.find("O")->transform().position(), r.expect);
    // The stored position keeps all three starting values, even for axes that are free to move.
    EXPECT_EQ(t.find("O")->get_component<Fix_XYZ>()->pos, Vec3(1, 2, 3));
  }
}

// The right hand is a trigger from the start and must stay one, so the component sets the flag and
// does not flip it. Other is not named in its fields and has to remain solid.
TEST_F(SceneHelpers, IgnoreCollisionMakesTheFourLimbsTriggers) {
  t.write_scenes({{"S", R"({"objects": [
    {"name": "F", "components": [{"type": "CapsuleMover"}, {"type": "IgnoreCollision", "fields": {
      "L_Hand": "F/LH", "R_Hand": "F/RH", "L_Foot": "F/LF", "R_Foot": "F/RF"}}],
     "children": [
      {"name": "LH", "components": [{"type": "SphereCollider"}]}, {"name": "RH", "components": [{"type": "SphereCollider", "fields": {"is_trigger": true}}]},
      {"name": "LF", "components": [{"type": "SphereCollider"}]}, {"name": "RF", "components": [{"type": "SphereCollider"}]},
      {"name": "Other", "components": [{"type": "SphereCollider"}]}]}]})"}});
  t.start("S");
  t.run_frames(1);
  for (const char* limb : {"F/LH", "F/RH", "F/LF", "F/RF"}) EXPECT_TRUE(t.find(limb)->get_component<Collider>()->is_trigger) << limb;
  EXPECT_FALSE(t.find("F/Other")->get_component<Collider>()->is_trigger);
}

class FightStartTest : public FightFixture {};

TEST_F(FightStartTest, TheFirstFrameHandsTheSceneToTheFight) {
  // Two frames in (the fixture ran them): everything is on, the controls show.
  EXPECT_TRUE(player().enabled());
  EXPECT_TRUE(bot().enabled());
  EXPECT_TRUE(bar().enabled());
  EXPECT_TRUE(t.find("Controls")->active_self());
  SceneObject* cam = t.find("Match/Camera");
  // Fetched by its type name, which gives the base component; that is enough to read whether it is
  // enabled.
  EXPECT_FALSE(cam->get_component("Announcement")->enabled());
  EXPECT_TRUE(cam->get_component<SmoothFollow>()->enabled());
  EXPECT_FLOAT_EQ(cam->get_component<Camera>()->orthographic_size, 9.86f);
  EXPECT_EQ(cam->transform().position().z, -51.0f);
}

TEST_F(FightStartTest, LimbsAreOnTheLayerProbesIgnoreAndOnlyArmedWhileAttacking) {
  for (SceneObject* limb : {player().L_Hand.get(), player().R_Foot.get(), bot().L_Hand.get(), bot().R_Foot.get()}) {
    EXPECT_EQ(limb->layer(), PhysicsWorld::kIgnoreRaycastLayer) << limb->path();
    // The colliders are off while no attack plays, so a resting limb that touches the other
    // fighter cannot land a hit.
    EXPECT_FALSE(limb->get_component<Collider>()->enabled()) << limb->path();
  }
  quiet_opponent();
  key(Key::K, true);
  t.run_frames(3);
  // No frame runs after the release, so the checks below see the state of the third frame with the
  // key held.
  key(Key::K, false);
  EXPECT_TRUE(panim().current_state(0).is_tag("Attack"));
  // The attack on K strikes with the left foot, so this is the collider that must be on.
  EXPECT_TRUE(player().L_Foot->get_component<Collider>()->enabled());
}

}  // namespace
}  // namespace kl::test
