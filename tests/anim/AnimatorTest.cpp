// State machines at play: when parameters count, what the current state is during a transition,
// exit times, interruption, any-state rules, curves, layers, speed, root motion and unknown names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "anim/AnimTestSupport.hpp"
#include "anim/FighterFixture.hpp"

namespace kl::test {
namespace {

// Counts root-motion calls and keeps the last delta; moves nothing.
class MotionListener : public Component, public RootMotionReceiver {
 public:
  static constexpr const char* kTypeName = "MotionListener";
  int calls = 0;
  Vec3 travelled{0.0f};
  void on_animator_move(Animator& a) override {
    ++calls;
    travelled += a.delta_position();
  }
};

std::string example_controller() {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/anim/fighter_controller.json");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class AnimatorTest : public AnimTest {
 protected:
  void SetUp() override {
    t.engine->registry().add<MotionListener>();
    write("assets/models/fighter.glb", fighter_glb());
    write("assets/anim/fighter.json", example_controller());
  }
  void load_fighter(const std::string& animator_fields = "", const std::string& extra_components = "") {
    load_ok(R"({"objects": [{"name": "Fighter", "components": [{"type": "UpdateHook"}], "children": [
        {"name": "Model", "components": [
          {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}},
          {"type": "Animator", "fields": {"controller": "assets/anim/fighter.json")" + animator_fields + "}}" +
            extra_components + "]}]}]}");
    anim = get<Animator>("Fighter/Model");
    hook = get<UpdateHook>("Fighter");
    model = get<SkinnedModel>("Fighter/Model");
  }
  std::string current(int layer = 0) const { return anim->current_state(layer).full_name(); }
  // Steps until the current state is no longer `state`; returns the frames that took (max 600).
  int frames_in(const std::string& state) {
    int n = 0;
    while (current() == state && n < 600) {
      step();
      ++n;
    }
    return n;
  }
  Animator* anim = nullptr;
  UpdateHook* hook = nullptr;
  SkinnedModel* model = nullptr;
};

TEST_F(AnimatorTest, AParameterWrittenInAFrameStepCountsInThatFramesAnimationStep) {
  load_fighter();
  EXPECT_EQ(current(), "Base Layer.Idle");  // the default state, before any frame
  std::vector<std::string> seen;
  int frame = 0;
  hook->fn = [&] {
    seen.push_back(current());
    anim->set_int("AnimNum", frame == 2 ? 7 : 1);
    ++frame;
  };
  step(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"Base Layer.Idle", "Base Layer.Idle", "Base Layer.Idle", "Base Layer.Punch"}));
  auto events = t.events_of("anim_state");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields["object"], "Fighter/Model");
  EXPECT_EQ(events[0].fields["state"], "Base Layer.Punch");
  EXPECT_EQ(events[0].frame, 2);
}

TEST_F(AnimatorTest, DuringATransitionTheCurrentStateIsTheSourceUntilTheFadeCompletes) {
  load_fighter();
  anim->set_int("AnimNum", 9);  // Idle -> Walk over 0.1 s: six frames
  for (int f = 1; f <= 5; ++f) {
    step();
    EXPECT_EQ(current(), "Base Layer.Idle") << f;
    EXPECT_TRUE(anim->is_in_transition()) << f;
    EXPECT_TRUE(anim->next_state().is_name("Base Layer.Walk")) << f;
  }
  step();
  EXPECT_EQ(current(), "Base Layer.Walk");
  EXPECT_FALSE(anim->is_in_transition());
  EXPECT_FALSE(anim->next_state().valid());
  EXPECT_TRUE(anim->current_state().is_name("Walk"));  // the short name works too
}

TEST_F(AnimatorTest, AnAttackPlaysToItsEndWhileTheMoveCodeIsHeldAtOne) {
  load_fighter();
  anim->set_int("AnimNum", 7);
  step();
  ASSERT_EQ(current(), "Base Layer.Punch");
  EXPECT_TRUE(anim->current_state().is_tag("Attack"));
  hook->fn = [&] { anim->set_int("AnimNum", 1); };
  step(14);
  EXPECT_NEAR(anim->current_state().normalized_time, 0.5f, 1e-4f);  // 15 of the clip's 30 frames
  EXPECT_FLOAT_EQ(anim->current_state().length, 0.5f);
  // 30 frames of clip, then the 0.1 s fade of "next" (6 frames) during which Punch is still current.
  EXPECT_EQ(1 + 14 + frames_in("Base Layer.Punch"), 36);
  EXPECT_EQ(current(), "Base Layer.Idle");
  EXPECT_FALSE(anim->current_state().is_tag("Attack"));
}

TEST_F(AnimatorTest, OnlyInterruptingTransitionsCutIntoARunningTransition) {
  load_fighter();
  anim->set_int("AnimNum", 9);
  step(2);
  anim->set_int("AnimNum", 7);  // Punch may not interrupt: it waits for the walk to come in
  step(3);
  EXPECT_EQ(current(), "Base Layer.Idle");
  EXPECT_TRUE(anim->next_state().is_name("Base Layer.Walk"));
  step();
  EXPECT_EQ(current(), "Base Layer.Walk");
  step();
  EXPECT_EQ(current(), "Base Layer.Punch");

  // A hit (interrupt, no fade) cuts into the fade back to idle at once.
  anim->play("Base Layer.Walk");
  anim->set_int("AnimNum", 1);
  step(2);
  ASSERT_TRUE(anim->is_in_transition());
  anim->set_int("AnimNum", 3);
  step();
  EXPECT_EQ(current(), "Base Layer.Hit");
  EXPECT_FALSE(anim->is_in_transition());

  // Death (interrupt, 0.2 s fade) takes over a running fade; the source stays current meanwhile.
  anim->play("Base Layer.Idle");
  anim->set_int("AnimNum", 9);
  step(2);
  anim->set_bool("Die", true);
  step();
  EXPECT_EQ(current(), "Base Layer.Idle");
  EXPECT_TRUE(anim->next_state().is_name("Base Layer.Die"));
  step(10);  // 11 of the fade's 12 frames
  EXPECT_EQ(current(), "Base Layer.Idle");
  step();
  EXPECT_EQ(current(), "Base Layer.Die");
  anim->set_int("AnimNum", 3);  // a dead fighter takes no hit: its state lets no any-state transition out
  step(10);
  EXPECT_EQ(current(), "Base Layer.Die");
}

TEST_F(AnimatorTest, AnyStateTransitionsRespectTheStatesList) {
  load_fighter();
  anim->set_int("AnimNum", 7);
  step(3);
  ASSERT_EQ(current(), "Base Layer.Punch");
  float before = anim->current_state().normalized_time;
  anim->set_int("AnimNum", 9);  // walking may not cut a punch short
  step(3);
  EXPECT_EQ(current(), "Base Layer.Punch");
  EXPECT_GT(anim->current_state().normalized_time, before);
  anim->set_int("AnimNum", 7);  // holding the punch code does not restart the punch
  step(3);
  EXPECT_NEAR(anim->current_state().normalized_time, before + 0.2f, 1e-4f);
  anim->set_int("AnimNum", 3);  // a hit may
  step();
  EXPECT_EQ(current(), "Base Layer.Hit");
  EXPECT_TRUE(anim->current_state().is_tag("Hit"));
}

TEST_F(AnimatorTest, ClipCurvesDriveTheirFloatParametersWhileTheStatePlays) {
  load_fighter();
  EXPECT_FLOAT_EQ(anim->get_float("ColliderHeight"), 2.0f);
  anim->set_int("AnimNum", 13);  // Crouch: height 2 -> 1 and centre 1 -> 0.5 over 0.4 s, fade 0.05
  step(12);
  ASSERT_EQ(current(), "Base Layer.Crouch");
  EXPECT_NEAR(anim->get_float("ColliderHeight"), 1.5f, 1e-4f);
  EXPECT_NEAR(anim->get_float("ColliderCenter"), 0.75f, 1e-4f);
  step(60);  // a crouch that plays once holds its last frame
  EXPECT_NEAR(anim->get_float("ColliderHeight"), 1.0f, 1e-4f);
  anim->set_int("AnimNum", 1);
  step(3);  // half way back to idle (which has no curve and counts with the default)
  EXPECT_NEAR(anim->get_float("ColliderHeight"), 1.5f, 1e-3f);
  step(10);
  EXPECT_FLOAT_EQ(anim->get_float("ColliderHeight"), 2.0f);
}

TEST_F(AnimatorTest, ALayerMovesItsMaskedJointsByItsWeight) {
  load_fighter();
  ASSERT_EQ(anim->layer_count(), 2);
  EXPECT_EQ(anim->layer_weight(0), 1.0f);
  EXPECT_EQ(anim->layer_weight(1), 0.0f);
  EXPECT_EQ(anim->layer_index("Arms"), 1);
  Transform& shoulder = model->find_node("L_Shoulder")->transform();
  Transform& hips = model->find_node("Hips")->transform();
  anim->set_float("Speed", 1.0f);
  step(6);
  EXPECT_EQ(anim->current_state(1).full_name(), "Arms.Guard");
  Quat idle_shoulder = shoulder.local_rotation();
  anim->set_layer_weight(1, 1.0f);
  step();
  // The shoulder now follows the guard clip (Crouch, 7 frames in); the hips still follow Idle.
  auto sample = [&](const char* clip, const char* joint, float time) {
    int slot = model->model->find_node(joint);
    for (const BoundTrack& bt : model->clip(clip)->tracks)
      if (bt.slot == slot) return bt.track->rotation.sample(time);
    return quat_identity();
  };
  auto same = [](Quat a, Quat b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f; };
  EXPECT_TRUE(same(shoulder.local_rotation(), sample("Crouch", "L_Shoulder", 7.0f / 60.0f)));
  EXPECT_FALSE(same(shoulder.local_rotation(), idle_shoulder));
  EXPECT_TRUE(same(hips.local_rotation(), sample("Idle", "Hips", 7.0f / 60.0f)));
  // At half weight the shoulder sits half way between the layer below and the layer's clip.
  anim->set_layer_weight(1, 0.5f);
  step();
  Quat half = glm::slerp(sample("Idle", "L_Shoulder", 8.0f / 60.0f), sample("Crouch", "L_Shoulder", 8.0f / 60.0f), 0.5f);
  EXPECT_TRUE(same(shoulder.local_rotation(), half));
}

// A switch without a fade changes the state at once; with a pose blend the joints ease from the
// pose on show into the new state's over that long, and show the clip's own pose from then on
// (without one they snap: the other tests compare joints with the clips' samples frame by frame).
TEST_F(AnimatorTest, APoseBlendEasesTheJointsAfterASwitchWithoutAFadeButNotTheState) {
  auto angle = [](Quat a, Quat b) { return 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))); };
  {
    load_fighter(R"(, "pose_blend": 0.1)");
    Transform& shoulder = model->find_node("L_Shoulder")->transform();
    step(3);
    const Quat before = shoulder.local_rotation();
    anim->set_int("AnimNum", 7);  // Idle -> Punch without a fade
    int slot = model->model->find_node("L_Shoulder");
    auto punch = [&](int frames) {
      for (const BoundTrack& bt : model->clip("Punch")->tracks)
        if (bt.slot == slot) return bt.track->rotation.sample(static_cast<float>(frames) / 60.0f);
      return quat_identity();
    };
    float last_gap = 1e9f;
    for (int f = 1; f <= 8; ++f) {
      step();
      hook->fn = [&] { anim->set_int("AnimNum", 1); };  // the code is held at 1 while the punch plays
      EXPECT_EQ(current(), "Base Layer.Punch") << f;  // the state does not wait for the ease
      const float gap = angle(shoulder.local_rotation(), punch(f));
      if (f >= 6) {  // 0.1 s: six frames
        EXPECT_LT(gap, 1e-3f) << "frame " << f;
      } else {
        EXPECT_GT(gap, 1e-3f) << "frame " << f;
        EXPECT_LT(gap, last_gap) << "frame " << f << ": the ease closes in on the clip";
        if (f == 1) {
          EXPECT_LT(angle(shoulder.local_rotation(), before), angle(punch(1), before) * 0.5f);
        }
      }
      last_gap = gap;
    }
  }
}

TEST_F(AnimatorTest, PlaybackSpeedScalesEveryState) {
  load_fighter(R"(, "speed": 2)");
  anim->set_int("AnimNum", 7);
  step(10);
  EXPECT_NEAR(anim->current_state().normalized_time, 10.0f * 2.0f / 60.0f / 0.5f, 1e-4f);
  anim->speed = 0.5f;
  step(6);
  EXPECT_NEAR(anim->current_state().normalized_time, (20.0f + 3.0f) / 60.0f / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectInsteadOfTheHips) {
  load_fighter(R"(, "apply_root_motion": true)");
  anim->set_int("AnimNum", 9);
  step(66);  // 1.1 s: 0.1 s of fade, then 1 s of walking at 1.2 x 1 unit per second
  Vec3 p = find("Fighter/Model")->transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_GT(p.z, 1.2f);
  EXPECT_LT(p.z, 1.2f * 1.1f + 1e-3f);
  EXPECT_NEAR(model->find_node("Hips")->transform().local_position().z, 0.0f, 1e-4f);
  EXPECT_GT(anim->delta_position().z, 0.0f);
}

TEST_F(AnimatorTest, WithoutRootMotionTheHipsTravelAndTheObjectStays) {
  load_fighter();
  anim->set_int("AnimNum", 9);
  step(40);
  EXPECT_EQ(find("Fighter/Model")->transform().position(), Vec3(0.0f));
  EXPECT_GT(model->find_node("Hips")->transform().local_position().z, 0.05f);
  EXPECT_EQ(anim->delta_position(), Vec3(0.0f));
}

TEST_F(AnimatorTest, ARootMotionReceiverIsCalledEveryStepAndMovesTheObjectItself) {
  load_fighter("", R"(, {"type": "MotionListener"})");
  auto* listener = get<MotionListener>("Fighter/Model");
  anim->set_int("AnimNum", 9);
  step(30);
  EXPECT_EQ(listener->calls, 30);
  EXPECT_GT(listener->travelled.z, 0.3f);
  EXPECT_EQ(find("Fighter/Model")->transform().position(), Vec3(0.0f));
  t.engine->set_time_scale(0.0f);
  step(5);
  EXPECT_EQ(listener->calls, 30);  // no animation step while paused
}

TEST_F(AnimatorTest, UnknownParametersWarnOncePerNameAndChangeNothing) {
  load_fighter();
  anim->set_int("AnimNm", 7);
  anim->set_int("AnimNm", 8);
  EXPECT_EQ(anim->get_int("AnimNm"), 0);
  anim->set_int("Die", 1);                  // a bool
  EXPECT_EQ(anim->get_float("AnimNum"), 0.0f);  // an int
  EXPECT_FALSE(anim->get_bool("Die"));
  step(3);
  EXPECT_EQ(current(), "Base Layer.Idle");
  auto w = warnings();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NE(w[0].find("no parameter 'AnimNm' in 'assets/anim/fighter.json'"), std::string::npos) << w[0];
  EXPECT_NE(w[0].find("'Fighter/Model'"), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("parameter 'Die' is a bool, not an int"), std::string::npos) << w[1];
  EXPECT_NE(w[2].find("parameter 'AnimNum' is an int, not a float"), std::string::npos) << w[2];
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsStatesAndPoses) {
  load_fighter();
  step(10);
  Quat chest = model->find_node("Chest")->transform().local_rotation();
  t.engine->set_time_scale(0.0f);
  anim->set_int("AnimNum", 7);
  step(10);
  EXPECT_EQ(current(), "Base Layer.Idle");
  EXPECT_EQ(model->find_node("Chest")->transform().local_rotation(), chest);
  t.engine->set_time_scale(1.0f);
  step();
  EXPECT_EQ(current(), "Base Layer.Punch");
}

TEST_F(AnimatorTest, OnALoopingStateAnExitTimeFiresOnlyWhenARoundPassesIt) {
  write("assets/anim/loop.json", R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"states": [
      {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Punch", "when": "Go", "exit_time": 0.5, "fade": 0}]},
      {"name": "Punch", "clip": "Punch", "transitions": [{"to": "Idle", "when": "Go", "exit_time": 0.5, "fade": 0}]}]}]})");
  load_ok(R"({"objects": [{"name": "M", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}},
      {"type": "Animator", "fields": {"controller": "assets/anim/loop.json"}}]}]})");
  anim = get<Animator>("M");
  step(40);  // 0.67 of Idle's first round: past 0.5, but Go was false when it passed
  anim->set_bool("Go", true);
  int waited = frames_in("Base Layer.Idle");
  EXPECT_EQ(40 + waited, 91);  // the step after the time passed 1.5 (frame 90)
  // A state that plays once may leave at any step after its exit time.
  anim->set_bool("Go", false);
  step(20);  // Punch at 0.7 of its length
  ASSERT_EQ(current(), "Base Layer.Punch");
  anim->set_bool("Go", true);
  step();
  EXPECT_EQ(current(), "Base Layer.Idle");
}

TEST_F(AnimatorTest, AStateWritesItsParametersAsItEndsAndAsItsLoopComesRound) {
  // Walk loops (Idle's clip, 1 s) and writes Code 1 at each round; Hit plays Punch once and clears
  // its flag as it ends; a code of 9 written back in time keeps the walk going.
  write("assets/anim/writes.json", R"({"parameters": [{"name": "Code", "type": "int", "default": 1},
      {"name": "Hurt", "type": "bool"}], "layers": [{"states": [
      {"name": "Idle", "clip": "Idle"},
      {"name": "Walk", "clip": "Idle", "loop": true, "set_on_cycle": {"Code": 1},
       "transitions": [{"to": "Idle", "when": "Code != 9", "fade": 0}]},
      {"name": "Hit", "clip": "Punch", "loop": false, "next": "Idle", "next_fade": 0,
       "set_on_exit": {"Code": 1, "Hurt": false}}],
      "any_state": [{"to": "Hit", "when": "Hurt", "fade": 0}, {"to": "Walk", "when": "Code == 9", "fade": 0}]}]})");
  load_ok(R"({"objects": [{"name": "M", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}},
      {"type": "Animator", "fields": {"controller": "assets/anim/writes.json"}}]}]})");
  anim = get<Animator>("M");
  const float round = anim->current_state(0).length;
  ASSERT_GT(round, 0.1f);
  anim->set_int("Code", 9);
  step();
  ASSERT_EQ(current(), "Base Layer.Walk");
  // Held: the code is written back before each animation step, so the walk never leaves.
  const int frames = static_cast<int>(round * 60.0f * 2.5f);
  bool reset_seen = false;
  for (int i = 0; i < frames; ++i) {
    if (anim->get_int("Code") == 1) reset_seen = true;
    anim->set_int("Code", 9);
    step();
    ASSERT_EQ(current(), "Base Layer.Walk") << i;
  }
  EXPECT_TRUE(reset_seen);
  // Let go: the walk ends within one more round.
  int left = frames_in("Base Layer.Walk");
  EXPECT_LE(left, static_cast<int>(round * 60.0f) + 2);
  EXPECT_EQ(current(), "Base Layer.Idle");
  // The hit clears its flag and the code as it ends, so the same hit can come again.
  for (int n = 0; n < 2; ++n) {
    anim->set_int("Code", 9);
    anim->set_bool("Hurt", true);
    step();
    ASSERT_EQ(current(), "Base Layer.Hit") << n;
    EXPECT_TRUE(anim->get_bool("Hurt"));
    frames_in("Base Layer.Hit");
    EXPECT_FALSE(anim->get_bool("Hurt")) << n;
    EXPECT_EQ(anim->get_int("Code"), 1) << n;
  }
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

TEST_F(AnimatorTest, AnAnimatorWhoseModelIsDestroyedGoesOnWithoutPosing) {
  load_ok(R"({"objects": [{"name": "Fighter", "components": [
      {"type": "Animator", "fields": {"controller": "assets/anim/fighter.json"}},
      {"type": "LegacyAnimation"}], "children": [
      {"name": "Model", "components": [{"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}}]}]}]})");
  anim = get<Animator>("Fighter");
  auto* legacy = get<LegacyAnimation>("Fighter");
  EXPECT_EQ(anim->model(), get<SkinnedModel>("Fighter/Model"));
  legacy->play("Walk");
  step(3);
  t.engine->scene()->destroy(*find("Fighter/Model"));
  anim->set_int("AnimNum", 7);
  step(40);
  EXPECT_EQ(anim->model(), nullptr);
  EXPECT_TRUE(anim->current_state().valid());
  EXPECT_EQ(anim->get_int("AnimNum"), 7);
  legacy->cross_fade("Idle");
  step(2);
}

}  // namespace
}  // namespace kl::test
