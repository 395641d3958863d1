// The demo fighter: sliders that round up, the axes and their speed factors, the layer weight, and
// presses that count once, also in frames that run no physics step.
#include <cmath>

#include "anim/AnimTestSupport.hpp"
#include "anim/FighterFixture.hpp"
#include "platform/anim/Animator.hpp"
#include "showcase/PlayerControlScript.hpp"
#include "showcase/ShowcaseFixture.hpp"

namespace kl::test {
namespace {

// Counts the physics steps of the current frame.
class StepCounter : public Component {
 public:
  static constexpr const char* kTypeName = "StepCounter";
  int steps = 0;
  void on_physics_step() override { ++steps; }
};

class DemoFighterTest : public ShowcaseTest {
 protected:
  void SetUp() override {
    ShowcaseTest::SetUp();
    t.engine->registry().add<StepCounter>();
    t.start("DemoFighter");
    fighter = component<PlayerControlScript>("DemoFighter");
  }
  Animator& anim() { return *t.find("DemoFighter")->get_component<Animator>(); }
  int punches_started(std::size_t first) const {
    int n = 0;
    for (std::size_t i = first; i < t.events.size(); ++i)
      if (t.events[i].event == "anim_state" && t.events[i].fields["state"].get<std::string>().find("Punch") != std::string::npos)
        ++n;
    return n;
  }
  PlayerControlScript* fighter = nullptr;
};

TEST_F(DemoFighterTest, SlidersWriteTheNextWholeNumberAndOnlyTheLeftEndWritesZero) {
  t.run_frames(1);
  // "RandomPunch": 100 pixels from x 280, 0 to 3; the thumb (12 wide) centres on the pointer.
  struct Case {
    float x;
    float value;
  };
  for (Case c : {Case{330, 2}, Case{280, 0}, Case{295, 1}, Case{360, 3}, Case{300, 1}, Case{379, 3}, Case{316, 2}}) {
    click(Vec2(c.x, 565));
    EXPECT_EQ(anim().get_float("RandomPunch"), c.value) << c.x;
  }
  EXPECT_EQ(anim().get_float("RandomKick"), 0.0f);  // its neighbour untouched
}

TEST_F(DemoFighterTest, ADiagonalMovesSidewaysOnlyAndTheSpeedFactorFollowsTheVerticalAxis) {
  EXPECT_EQ(fighter->meshMoveSpeed, 4.0f);  // until the first physics step
  t.run_frames(2);
  EXPECT_EQ(fighter->meshMoveSpeed, 2.0f);
  Transform& body = t.find("DemoFighter")->transform();
  const Vec3 start = body.position();
  key(Key::W, true);
  key(Key::D, true);
  t.run_frames(60);
  EXPECT_EQ(fighter->meshMoveSpeed, 3.0f);
  EXPECT_GT(anim().get_float("Speed"), 0.9f);
  EXPECT_GT(anim().get_float("Direction"), 0.9f);
  const Vec3 moved = body.position() - start;
  EXPECT_GT(glm::dot(moved, body.right()), 2.0f);
  EXPECT_NEAR(glm::dot(moved, body.forward()), 0.0f, 1e-3f);
  key(Key::W, false);
  key(Key::D, false);
  key(Key::S, true);
  t.run_frames(30);
  EXPECT_EQ(fighter->meshMoveSpeed, 2.0f);
  EXPECT_LT(anim().get_float("Speed"), -0.9f);
  key(Key::S, false);
  t.run_frames(1);
}

TEST_F(DemoFighterTest, APressCountsOnceInItsFramesPhysicsStepsAndAFrameWithoutOneDoesNotLoseIt) {
  t.run_frames(5);
  auto* counter = t.engine->scene()->create_object("Probe").add_component<StepCounter>();
  // Frames of 1/200 s: most run no physics step. Wait for one that runs none, press in it.
  auto frame_steps = [&] {
    counter->steps = 0;
    t.run_frames(1, 0.005);
    return counter->steps;
  };
  for (int guard = 0; frame_steps() == 0 && guard < 10; ++guard) {}
  const std::size_t first = t.events.size();
  key(Key::U, true);
  ASSERT_EQ(frame_steps(), 0);
  EXPECT_FALSE(anim().get_bool("Punching"));
  int steps = 0;
  while ((steps = frame_steps()) == 0) {}
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(anim().get_bool("Punching"));  // counted in the next physics step
  key(Key::U, false);
  EXPECT_EQ(frame_steps(), 0);
  EXPECT_FALSE(anim().get_bool("Punching"));  // lowered before this frame's animation
  t.run_frames(30);
  EXPECT_EQ(punches_started(first), 1);
  // At 20 frames a second every frame runs a step or more: true in its frame's steps, false after.
  t.run_frames(60);
  const std::size_t second = t.events.size();
  key(Key::U, true);
  t.run_frames(1, 0.05);
  EXPECT_TRUE(anim().get_bool("Punching"));
  key(Key::U, false);
  t.run_frames(1, 0.05);
  EXPECT_FALSE(anim().get_bool("Punching"));
  t.run_frames(40);
  EXPECT_EQ(punches_started(second), 1);
}

// Layer 1 is raised to full weight only when the machine has exactly two layers.
class DemoLayersTest : public AnimTest {};

TEST_F(DemoLayersTest, OnlyATwoLayerMachineGetsLayerOneAtFullWeight) {
  t.engine->registry().add<PlayerControlScript>();
  write("assets/models/fighter.glb", fighter_glb());
  const std::string layer = R"({"name": "L%d", %s"default": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]})";
  for (int layers : {1, 2, 3}) {
    std::string list;
    for (int i = 0; i < layers; ++i) {
      char buf[256];
      std::snprintf(buf, sizeof buf, layer.c_str(), i, i ? "\"weight\": 0.25, " : "");
      list += (i ? "," : "") + std::string(buf);
    }
    const std::string file = "assets/anim/layers" + std::to_string(layers) + ".json";  // assets load once per path
    write(file, R"({"parameters": [], "layers": [)" + list + "]}");
    const std::string scene = "Layers" + std::to_string(layers);
    t.write_scenes({{scene, R"({"objects": [{"name": "Fighter", "components": [
        {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}},
        {"type": "Animator", "fields": {"controller": ")" + file + R"("}},
        {"type": "PlayerControlScript"}]}]})"}});
    t.start(scene);
    step(1);
    Animator* a = get<Animator>("Fighter");
    ASSERT_EQ(a->layer_count(), layers);
    if (layers > 1) {
      EXPECT_FLOAT_EQ(a->layer_weight(1), layers == 2 ? 1.0f : 0.25f) << layers;
    }
  }
}

}  // namespace
}  // namespace kl::test
