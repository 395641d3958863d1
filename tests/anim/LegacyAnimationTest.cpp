// Legacy clip playback: play, cross-fades, clip lengths, wrap modes, the latest call winning, and
// clips a model does not have.
#include <gtest/gtest.h>

#include "anim/AnimTestSupport.hpp"
#include "anim/GlbBuilder.hpp"

namespace kl::test {
namespace {

// One bone whose height each clip drives in a straight line (y is not mirrored, so the numbers read plainly).
std::string lift_model() {
  GlbBuilder b;
  int bone = b.node("Bone");
  b.channel(b.animation("Up"), bone, "translation", {0.0f, 1.0f}, {0, 0, 0, 0, 1, 0});
  b.channel(b.animation("Down"), bone, "translation", {0.0f, 2.0f}, {0, 0, 0, 0, -2, 0});
  b.channel(b.animation("Idle1", {{"loop", true}}), bone, "translation", {0.0f, 1.0f}, {0, 5, 0, 0, 6, 0});
  return b.bytes();
}

// PlayActionMMA1 of the move browser: wait, cross-fade to the move, wait its length, back to idle.
class MoveRoutine : public Component {
 public:
  static constexpr const char* kTypeName = "MoveRoutine";
  Routine PlayActionMMA1(float input_time, std::string name) {
    co_await wait_seconds(input_time);
    auto* anim = object().get_component<LegacyAnimation>();
    anim->cross_fade(name);
    co_await wait_seconds(anim->clip_length(name));
    anim->cross_fade("Idle1");
  }
};

class LegacyAnimationTest : public AnimTest {
 protected:
  void SetUp() override {
    t.engine->registry().add<MoveRoutine>();
    write("assets/models/lift.glb", lift_model());
    load_ok(R"({"objects": [{"name": "Attacker", "components": [
        {"type": "SkinnedModel", "fields": {"model": "assets/models/lift.glb"}},
        {"type": "LegacyAnimation", "fields": {"clip": "Idle1"}},
        {"type": "MoveRoutine"}]}]})");
    anim = get<LegacyAnimation>("Attacker");
    bone = &find("Attacker/Bone")->transform();
  }
  float height() const { return bone->local_position().y; }
  LegacyAnimation* anim = nullptr;
  Transform* bone = nullptr;
};

TEST_F(LegacyAnimationTest, PlaysTheDefaultClipFromTheFirstFrameAndLoopsIt) {
  EXPECT_FALSE(anim->is_playing("Idle1"));  // it starts with the component, in the first frame
  step(1);
  EXPECT_TRUE(anim->is_playing("Idle1"));
  step(89);  // 1.5 s: half way through the second round
  EXPECT_NEAR(height(), 5.5f, 1e-3f);
  EXPECT_TRUE(anim->is_playing("Idle1"));
}

TEST_F(LegacyAnimationTest, ACrossFadeBlendsLinearlyAndThenPlaysOnlyTheTarget) {
  anim->play("Up");
  step(30);  // Up at 0.5
  anim->cross_fade("Down", 0.5f);
  step(15);  // 0.25 s into the fade: Up at 0.75 (weight 0.5), Down at 0.25 s (y -0.25, weight 0.5)
  EXPECT_NEAR(anim->weight_of("Up"), 0.5f, 1e-3f);
  EXPECT_NEAR(anim->weight_of("Down"), 0.5f, 1e-3f);
  EXPECT_NEAR(height(), 0.5f * 0.75f + 0.5f * -0.25f, 1e-3f);
  EXPECT_TRUE(anim->is_playing("Down"));
  EXPECT_FALSE(anim->is_playing("Up"));
  step(30);
  EXPECT_EQ(anim->weight_of("Up"), 0.0f);
  EXPECT_NEAR(height(), -0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(anim->clip_length("Up"), 1.0f);
  EXPECT_FLOAT_EQ(anim->clip_length("Down"), 2.0f);
}

TEST_F(LegacyAnimationTest, TheLatestCallWins) {
  anim->cross_fade("Up", 0.3f);
  anim->cross_fade("Down", 0.3f);  // same frame: Down is what plays
  step(30);
  EXPECT_TRUE(anim->is_playing("Down"));
  EXPECT_FALSE(anim->is_playing("Up"));
  EXPECT_EQ(anim->weight_of("Up"), 0.0f);
  EXPECT_EQ(anim->weight_of("Idle1"), 0.0f);
  // A plain play in the middle of a fade cuts everything else at once.
  anim->cross_fade("Up", 1.0f);
  step(6);
  anim->play("Idle1");
  step(1);
  EXPECT_EQ(anim->weight_of("Up"), 0.0f);
  EXPECT_EQ(anim->weight_of("Down"), 0.0f);
  EXPECT_NEAR(height(), 5.0f + 1.0f / 60.0f, 1e-3f);
}

TEST_F(LegacyAnimationTest, AClipThatPlaysOnceEndsAndHoldsItsLastFrame) {
  anim->play("Up");
  step(61);
  EXPECT_FALSE(anim->is_playing("Up"));
  EXPECT_FALSE(anim->is_playing());
  EXPECT_NEAR(height(), 1.0f, 1e-5f);
  // Cross-fading to an ended clip starts it again from its beginning.
  anim->cross_fade("Up", 0.0f);
  step(6);
  EXPECT_NEAR(anim->time_of("Up"), 0.1f, 1e-4f);
  EXPECT_TRUE(anim->is_playing("Up"));
  // One still playing goes on from where it is, through a cross-fade and through a plain play.
  anim->cross_fade("Up", 0.2f);
  step(6);
  EXPECT_NEAR(anim->time_of("Up"), 0.2f, 1e-4f);
  anim->play("Up");
  step(6);
  EXPECT_NEAR(anim->time_of("Up"), 0.3f, 1e-4f);
  // A plain play of an ended clip starts it again.
  step(48);
  EXPECT_FALSE(anim->is_playing("Up"));
  anim->play("Up");
  step(6);
  EXPECT_NEAR(anim->time_of("Up"), 0.1f, 1e-4f);
  // Every call that found its clip is in the trace, with its fade (0 for a play).
  std::vector<std::pair<std::string, float>> calls;
  for (const auto& e : t.events_of("clip")) {
    EXPECT_EQ(e.fields["object"], "Attacker");
    calls.emplace_back(e.fields["clip"].get<std::string>(), e.fields["fade"].get<float>());
  }
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, float>>{
                       {"Up", 0.0f}, {"Up", 0.0f}, {"Up", 0.2f}, {"Up", 0.0f}, {"Up", 0.0f}}));
}

TEST_F(LegacyAnimationTest, WrapModesDecideWhatHappensAtTheEnd) {
  struct Case {
    WrapMode mode;
    float height_at_1_25;
    bool playing;
  };
  for (Case c : {Case{WrapMode::loop, 0.25f, true}, Case{WrapMode::ping_pong, 0.75f, true},
                 Case{WrapMode::clamp_forever, 1.0f, true}, Case{WrapMode::once, 1.0f, false}}) {
    anim->set_wrap_mode("Up", c.mode);
    anim->stop();  // a stopped clip starts over
    anim->play("Up");
    step(75);
    EXPECT_NEAR(height(), c.height_at_1_25, 1e-3f) << static_cast<int>(c.mode);
    EXPECT_EQ(anim->is_playing("Up"), c.playing) << static_cast<int>(c.mode);
  }
}

TEST_F(LegacyAnimationTest, AMissingClipWarnsOnceNamingModelAndClipAndChangesNothing) {
  anim->play("Up");
  step(30);
  anim->cross_fade("Kick9");
  anim->play("Kick9");
  EXPECT_EQ(anim->clip_length("Kick9"), 0.0f);
  step(6);
  EXPECT_TRUE(anim->is_playing("Up"));
  EXPECT_NEAR(anim->time_of("Up"), 0.6f, 1e-4f);
  auto w = warnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(w[0].find("assets/models/lift.glb"), std::string::npos) << w[0];
  EXPECT_NE(w[0].find("'Kick9'"), std::string::npos) << w[0];
  EXPECT_NE(w[0].find("'Attacker'"), std::string::npos) << w[0];
}

TEST_F(LegacyAnimationTest, TheMoveRoutineFadesBackToIdleWhenTheMoveHasPlayed) {
  auto* routine = get<MoveRoutine>("Attacker");
  step(1);
  routine->start_routine(routine->PlayActionMMA1(0.0f, "Up"));
  step(1);
  EXPECT_TRUE(anim->is_playing("Up"));
  step(59);
  EXPECT_TRUE(anim->is_playing("Up"));
  step(1);  // the clip's length later the routine fades to idle
  EXPECT_TRUE(anim->is_playing("Idle1"));
  step(30);
  EXPECT_EQ(anim->weight_of("Up"), 0.0f);
}

TEST_F(LegacyAnimationTest, TimeScaleZeroHoldsThePose) {
  anim->play("Up");
  step(30);
  float h = height();
  t.engine->set_time_scale(0.0f);
  step(30);
  EXPECT_EQ(height(), h);
  EXPECT_NEAR(anim->time_of("Up"), 0.5f, 1e-4f);
}

TEST_F(AnimTest, AnUnknownWrapModeIsALoadError) {
  write("assets/models/lift.glb", lift_model());
  Status s = load(R"({"objects": [{"name": "A", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/lift.glb"}},
      {"type": "LegacyAnimation", "fields": {"wrap_mode": "forever"}}]}]})");
  ASSERT_FALSE(s.is_ok());
  EXPECT_NE(s.message().find("field 'wrap_mode'"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("'A'"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace kl::test
