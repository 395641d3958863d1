// Tweens: reach the target at the time, replace their own kind, hold while paused, end quietly.
#include <gtest/gtest.h>

#include "platform/tween.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

// Something fadeable that is not a renderer.
class TestFader : public Component, public Fadeable {
 public:
  // Has to match the "type" string in kScene, by which the scene names this component.
  static constexpr const char* kTypeName = "TestFader";
  float alpha() const override { return a; }
  void set_alpha(float v) override { a = v; }
  float a = 1.0f;
};

// Text hangs below Banner to show that fading and destroying reach children. Plain has no
// components, which makes it the object with nothing to fade.
constexpr const char* kScene = R"({"objects": [
  {"name": "Banner", "position": [2, 3, -10], "components": [{"type": "TestFader"}],
   "children": [{"name": "Text", "components": [{"type": "TestFader"}]}]},
  {"name": "Plain"}
]})";

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before start, because loading Main needs TestFader to be registered.
    t.engine->registry().add<TestFader>();
    t.write_scenes({{"Main", kScene}, {"Other", R"({"objects": []})"}});
    t.start("Main");
    // Not owned here: the pointer is good only until Banner is destroyed or Main is unloaded.
    banner = t.find("Banner");
  }
  // Takes a slash-separated path such as "Banner/Text". Neither lookup is checked, so the object
  // must exist and carry a TestFader.
  float alpha(const char* path) { return t.find(path)->get_component<TestFader>()->a; }
  Engine& e() { return *t.engine; }
  TweenSystem& tweens() { return *t.engine->system<TweenSystem>(); }

  test::TestEngine t;
  SceneObject* banner = nullptr;
};

TEST_F(TweenTest, EachKindLandsExactlyOnItsTargetAtItsTime) {
  struct Case {
    const char* what;
    TweenKind kind;
    float seconds;
    // Has to equal seconds times 60, for example 0.05 * 60 = 3, because the test checks both the
    // last frame and the one before it.
    int frames;  // at 60 a second
  };
  const Case cases[] = {{"move", TweenKind::move, 1.0f, 60}, {"scale", TweenKind::scale, 1.0f, 60},
                        {"fade", TweenKind::fade, 2.0f, 120}, {"short move", TweenKind::move, 0.05f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 target(9.0f, 3.0f, 0.1f);
    switch (c.kind) {
      case TweenKind::move: Tween::move_to(e(), banner, target, c.seconds); break;
      case TweenKind::scale: Tween::scale_to(e(), banner, target, c.seconds); break;
      case TweenKind::fade: Tween::fade_to(e(), banner, 0.0f, c.seconds); break;
    }
    // Stops one frame short, where the tween must still be running and its value must not have
    // arrived yet.
    t.run_frames(c.frames - 1);
    EXPECT_TRUE(Tween::is_running(e(), banner, c.kind));
    Vec3 p = banner->transform().position(), s = banner->transform().local_scale();
    switch (c.kind) {
      case TweenKind::move: EXPECT_NE(p, target); break;
      case TweenKind::scale: EXPECT_NE(s, target); break;
      case TweenKind::fade: EXPECT_GT(alpha("Banner"), 0.0f); break;
    }
    t.run_frames(1);
    EXPECT_FALSE(Tween::is_running(e(), banner, c.kind));
    p = banner->transform().position();
    s = banner->transform().local_scale();
    // Compared exactly, not within a tolerance: the last frame has to leave the target itself, not
    // a rounded interpolation close to it.
    switch (c.kind) {
      case TweenKind::move: EXPECT_EQ(p, target); break;
      case TweenKind::scale: EXPECT_EQ(s, target); break;
      case TweenKind::fade:
        EXPECT_EQ(alpha("Banner"), 0.0f);
        EXPECT_EQ(alpha("Banner/Text"), 0.0f);  // what hangs below fades along
        break;
    }
    t.run_frames(10);  // a finished tween writes nothing more
    // Serves two ends: it puts Banner back for the next case, and it would expose a finished move
    // that still wrote its target. Text is left at alpha 0 after the fade, which the one remaining
    // case, a move, does not look at.
    banner->transform().set_position(Vec3(2, 3, -10));
    banner->transform().set_local_scale(Vec3(1.0f));
    banner->get_component<TestFader>()->a = 1.0f;
    t.run_frames(1);
    EXPECT_EQ(banner->transform().position(), Vec3(2, 3, -10));
  }
}

TEST_F(TweenTest, TheMiddleFollowsTheCurveFromWhereTheObjectStood) {
  // Different starting alphas show that each fader is scaled from its own value: at half time 0.8
  // becomes 0.4 and 0.4 becomes 0.2. A shared start would give both the same alpha.
  banner->get_component<TestFader>()->a = 0.8f;
  t.find("Banner/Text")->get_component<TestFader>()->a = 0.4f;
  Tween::fade_to(e(), banner, 0.0f, 1.0f, Ease::linear);
  Tween::move_to(e(), banner, Vec3(62, 3, -10), 1.0f, Ease::in_out_sine);
  t.run_frames(30);
  EXPECT_NEAR(alpha("Banner"), 0.4f, 1e-5f);
  EXPECT_NEAR(alpha("Banner/Text"), 0.2f, 1e-5f);
  EXPECT_NEAR(banner->transform().position().x, 32.0f, 1e-3f);  // half way at half time
  t.run_frames(15);
  // 45 of 60 frames is 0.75 of the time, and x covers 60 units from its start at 2.
  EXPECT_NEAR(banner->transform().position().x, 2.0f + 60.0f * ease(Ease::in_out_sine, 0.75f), 1e-3f);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheOldOneOthersRunAlongside) {
  Tween::scale_to(e(), banner, Vec3(9, 3, 0.1f), 1.0f, Ease::linear);
  Tween::move_to(e(), banner, Vec3(0, 0, 0), 1.0f);
  t.run_frames(30);
  // Linear and 30 of 60 frames in, so from a scale of 1 the x value here is about 5 on its way to
  // 9.
  const Vec3 halfway = banner->transform().local_scale();
  // Shorter than what the first had left, so that a first one still running would show.
  Tween::scale_to(e(), banner, Vec3(1, 1, 1), 0.25f, Ease::linear);
  // One scale and one move: the second scale took the place of the first instead of adding to it.
  EXPECT_EQ(tweens().count(), 2u);
  // 6 frames are 0.1 of 0.25 seconds, hence the factor 0.4 below. From 5 toward 1 that gives 5 - 4
  // * 0.4 = 3.4.
  t.run_frames(6);
  // Straight from where the first had got to.
  EXPECT_NEAR(banner->transform().local_scale().x, halfway.x + (1.0f - halfway.x) * 0.4f, 1e-4f);
  t.run_frames(9);
  EXPECT_EQ(banner->transform().local_scale(), Vec3(1, 1, 1));
  // Brings the total to 30 + 6 + 9 + 15 = 60 frames, when the move is due to land and the replaced
  // scale would have reached its own target.
  t.run_frames(15);
  EXPECT_EQ(banner->transform().local_scale(), Vec3(1, 1, 1));  // nothing pulls it back toward (9, 3, 0.1)
  EXPECT_EQ(banner->transform().position(), Vec3(0, 0, 0));     // the move was not replaced
  t.run_frames(60);
  EXPECT_EQ(banner->transform().local_scale(), Vec3(1, 1, 1));
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndSlowTimeStretchesThem) {
  Tween::move_to(e(), banner, Vec3(60, 3, -10), 1.0f);
  t.run_frames(30);
  const Vec3 held = banner->transform().position();
  e().set_time_scale(0.0f);
  // Five seconds' worth of frames, far more than the half second the move has left, so any
  // progress during the pause would show.
  t.run_frames(300);
  EXPECT_EQ(banner->transform().position(), held);
  EXPECT_TRUE(Tween::is_running(e(), banner, TweenKind::move));
  e().set_time_scale(0.5f);
  // Half a second remains and each frame now counts for 1/120 second, so it takes 60 frames; after
  // 59 the move is still running.
  t.run_frames(59);
  EXPECT_TRUE(Tween::is_running(e(), banner, TweenKind::move));
  t.run_frames(1);
  EXPECT_EQ(banner->transform().position(), Vec3(60, 3, -10));
}

TEST_F(TweenTest, TweensOnDestroyedObjectsOrAnUnloadedSceneEndQuietly) {
  Tween::scale_to(e(), banner, Vec3(9, 3, 0.1f), 1.0f);
  Tween::fade_to(e(), t.find("Banner/Text"), 0.0f, 1.0f);
  Tween::move_to(e(), t.find("Plain"), Vec3(5, 5, 5), 1.0f);
  t.run_frames(10);
  // Takes away the targets of both the scale and the fade in mid-run. The banner pointer must not
  // be used from here on. The move on Plain is untouched and simply runs out within the next 60
  // frames.
  e().scene()->destroy(*banner);  // the child goes with it
  t.run_frames(60);
  EXPECT_EQ(tweens().count(), 0u);

  Tween::move_to(e(), t.find("Plain"), Vec3(1, 1, 1), 1.0f);
  t.start("Other");
  // Checked before any further frames are run by the test: changing the scene already drops the
  // tween on Plain.
  EXPECT_EQ(tweens().count(), 0u);
  t.run_frames(60);
  EXPECT_TRUE(t.events_of("error").empty());
}

TEST_F(TweenTest, NoTimeLandsAtOnceAndNothingToFadeIsAWarning) {
  // With zero seconds the target is written inside the call, so no frame is needed and no tween is
  // stored.
  Tween::move_to(e(), banner, Vec3(7, 7, 7), 0.0f);
  EXPECT_EQ(banner->transform().position(), Vec3(7, 7, 7));
  EXPECT_EQ(tweens().count(), 0u);
  Tween::fade_to(e(), t.find("Plain"), 0.0f, 1.0f);
  // A null object is tolerated: like the fade on Plain, it adds one log entry and starts no tween,
  // which makes the two entries counted below.
  Tween::scale_to(e(), nullptr, Vec3(1.0f), 1.0f);
  EXPECT_EQ(tweens().count(), 0u);
  EXPECT_EQ(t.events_of("log").size(), 2u);
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndOnlyTheBackCurveOvershoots) {
  const Ease curves[] = {Ease::linear, Ease::in_quad, Ease::out_quad, Ease::in_out_quad,
                         Ease::out_cubic, Ease::in_out_sine, Ease::out_back};
  for (Ease c : curves) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(ease(c, 0.0f), 0.0f);
    EXPECT_EQ(ease(c, 1.0f), 1.0f);
    // Times outside 0 to 1 are clamped to the ends, even for the curve that overshoots in between.
    EXPECT_EQ(ease(c, -1.0f), 0.0f);
    EXPECT_EQ(ease(c, 2.0f), 1.0f);
    float highest = 0.0f, previous = 0.0f;
    bool rising = true;
    for (int i = 1; i <= 100; ++i) {
      float v = ease(c, static_cast<float>(i) / 100.0f);
      highest = std::max(highest, v);
      // Once false it stays false, so a single dip among the 100 samples is enough to fail.
      // Starting previous at 0 also catches a curve that first goes below zero.
      rising = rising && v >= previous;
      previous = v;
    }
    // This curve passes 1 and comes back, so it can't be rising throughout; its peak is held to
    // between 5 and 15 percent above the target instead.
    if (c == Ease::out_back) {
      EXPECT_GT(highest, 1.05f);
      EXPECT_LT(highest, 1.15f);
    } else {
      EXPECT_TRUE(rising);
      EXPECT_LE(highest, 1.0f);
    }
  }
  // The end points are the same for all curves, so the middle is what tells a slow start from a
  // fast one and would reveal the two being swapped.
  EXPECT_LT(ease(Ease::in_quad, 0.5f), 0.5f);
  EXPECT_GT(ease(Ease::out_quad, 0.5f), 0.5f);
  EXPECT_NEAR(ease(Ease::in_out_sine, 0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace kl
