// The practice scene's help overlay, the touch scroller and the two sound followers.
#include <cmath>
#include <cstdio>

#include "menus/GUIDE.hpp"
#include "menus/MenuTestSupport.hpp"
#include "menus/ScrollBar.hpp"

namespace kl::test {
namespace {

// Steps 0 to 12 each expect their own hint over the base picture, and step 12 adds the combo
// picture. Steps 13 and 14 have no hint, so the base picture must stand alone. The lists are
// compared whole, which pins the drawing order too.
TEST(Guide, EachStepShowsItsHintAndTheLastOneTheComboPicture) {
  MenuScenes m;
  m.start("Testing");
  GUIDE& guide = m.component<GUIDE>("Guide");
  for (int k = 0; k <= 14; ++k) {
    guide.index = k;
    m.frames(1);
    std::vector<std::string> expect = {"ui/how_to_play.png"};
    if (k <= 12) {
      char name[32];
      std::snprintf(name, sizeof name, "ui/hint_%02d.png", k);
      expect.push_back(name);
    }
    if (k == 12) expect.push_back("ui/combo_meter.png");
    EXPECT_EQ(m.pictures("Guide"), expect) << "index " << k;
    if (k <= 12) {
      // Only steps with a hint have an element 1 in expect, hence the guard. A rectangle reads x,
      // y, width, height.
      EXPECT_EQ(m.rect_of(expect[1]), (std::vector<float>{20, 250, 520, 166})) << k;
    }
  }
  EXPECT_EQ(m.rect_of("ui/how_to_play.png"), (std::vector<float>{20, 20, 760, 216}));
  // The loop ended on step 14, where the combo picture is not drawn, so step 12 has to be put back
  // before its rectangle can be read.
  guide.index = 12;
  m.frames(1);
  EXPECT_EQ(m.rect_of("ui/combo_meter.png"), (std::vector<float>{295, 350, 420, 150}));
}

TEST(Guide, TheOverlayIsStretchedOverAWideScreen) {
  MenuScenes m(1920, 1080);
  m.start("Testing");
  m.frames(1);
  // The layout is made for 1280 x 800 and each axis scales on its own: 1920 / 1280 = 1.5 and 1080
  // / 800 = 1.35. So x 20 becomes 30, y 20 becomes 27, width 760 becomes 1140 and height 216
  // becomes 291.6.
  EXPECT_EQ(m.rect_of("ui/how_to_play.png"), (std::vector<float>{30, 27, 1140, 291.6f}));
}

TEST(Guide, SkipOrEscapeLeavesForMainAtOnce) {
  {
    MenuScenes m;
    m.start("Testing");
    m.frames(1);
    // Skip: 200 x 80 at (1280 - 200 - 30, 60).
    m.click(1150, 100);
    // The scene is read with no further frames asked for after the click, so an exit that came
    // later would fail here.
    EXPECT_EQ(m.scene(), "Main");
  }
  {
    MenuScenes m;
    m.start("Testing");
    m.frames(1);
    m.press_key(Key::Escape);
    EXPECT_EQ(m.scene(), "Main");
  }
}

TEST(PracticeScene, HoldsTheEightButtonsAndADisabledMatchController) {
  MenuScenes m;
  m.start("Testing");
  m.frames(1);
  for (const char* b : {"Up", "Down", "Left", "Right", "punch", "kick", "combo", "Block"}) {
    TouchButton& button = m.component<TouchButton>(std::string("Controls/") + b);
    EXPECT_TRUE(button.is_active_and_enabled()) << b;
  }
  SceneObject* bar = m.find("PowerBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->get_component("PowerBar")->enabled());
  // Nothing of the fight HUD is drawn: only the overlay.
  for (auto& p : m.pictures()) EXPECT_EQ(p.rfind("hud/p", 0), std::string::npos) << p;
  // Tapping a button counts a tap (the practice fighter reads them).
  m.tap("kick");
  // The single scene event is the start of Testing itself, so the tap on kick has led to no other
  // scene.
  EXPECT_EQ(m.events_of("scene").size(), 1u);
}

// --- the scroller ---

class Scroller : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_components(t.engine->registry());
    // The scene holds nothing but one strip at the origin, so x() equals the distance dragged
    // until a stop is reached.
    t.write_scenes({{"Strip", R"({"objects": [{"name": "Strip", "position": [0, 0, 0],
                                   "components": [{"type": "ScrollBar"}]}]})"}});
    t.start("Strip");
    t.run_frames(1);
  }
  ScrollBar& bar() { return *t.find("Strip")->get_component<ScrollBar>(); }
  float x() { return t.find("Strip")->transform().position().x; }
  // Each event gets a frame of its own. The scroller's speed comes from the movement per frame, so
  // queueing several events before one frame would change the velocities the tests expect.
  void touch(InputEvent::Kind k, float px, int id = 0) {
    InputEvent e;
    e.kind = k;
    e.touch_id = id;
    e.position = Vec2(px, 400);
    t.engine->input().queue(e);
    t.run_frames(1);
  }
  // A finger lands at `from`, moves by `steps` each frame, and lifts where it is.
  void drag(float from, std::vector<float> steps) {
    touch(InputEvent::Kind::touch_began, from);
    float at = from;
    // The sum is made before the call, so the event carries the new position. The finger then
    // lifts at that same place and adds no movement.
    for (float s : steps) touch(InputEvent::Kind::touch_moved, at += s);
    touch(InputEvent::Kind::touch_ended, at);
  }
  TestEngine t;
};

// 40 + 40 - 9 gives 71. The second drag would reach 676 and is held at 595; the third would go to
// -910 and is held at -780. Both end with a 5 px step, too small to start a glide that could blur
// the result.
TEST_F(Scroller, DragMovesTheStripByTheFingerAndStopsAtBothEnds) {
  drag(600, {40, 40, -9});
  EXPECT_FLOAT_EQ(x(), 71);
  EXPECT_EQ(bar().scrollVelocity, 0);  // the last movement was under 10 px: no glide
  t.run_frames(30);
  EXPECT_FLOAT_EQ(x(), 71);
  drag(100, {300, 300, 5});
  EXPECT_FLOAT_EQ(x(), 595);
  drag(1200, {-500, -500, -500, -5});
  EXPECT_FLOAT_EQ(x(), -780);
}

TEST_F(Scroller, AFlickGlidesOnSlowingToAStopOverFiveSeconds) {
  t.find("Strip")->transform().set_position(Vec3(-700, 0, 0));  // room for the whole glide
  drag(200, {30, 30});  // 30 px in a frame of 1/60 s: about 1800 px/s, truncated, then / 5
  EXPECT_EQ(bar().scrollVelocity, 359);
  const float released = x();
  std::vector<float> steps;
  float last = x();
  // 330 frames are 5.5 s, enough to see the glide end and the strip stand still.
  for (int f = 0; f < 330; ++f) {
    t.run_frames(1);
    steps.push_back(x() - last);
    last = x();
  }
  // At 359 px/s a frame of 1/60 s moves about 5.98 px, and the first step may only be a little
  // slower.
  EXPECT_GT(steps.front(), 5.5f);
  EXPECT_LT(steps.front(), 6.01f);
  for (std::size_t i = 1; i < 290; ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << i;
  EXPECT_FLOAT_EQ(steps.back(), 0.0f);  // past 5 s the glide has stopped
  // Speed falling evenly from 359 to 0 over 5 s covers half of 359 x 5, which is 897.5 px.
  EXPECT_NEAR(x() - released, 359.0f * 5.0f / 2.0f, 12.0f);
}

TEST_F(Scroller, AGlideStopsAtTheEndStop) {
  drag(200, {150, 150, 150, 150});
  EXPECT_FLOAT_EQ(x(), 595);
  t.run_frames(120);
  EXPECT_FLOAT_EQ(x(), 595);
  // From 595 the drag leaves the strip at 395, still moving left. The 400 frames outlast a full
  // glide, so the strip must have come to rest at the stop.
  drag(900, {-100, -100});
  ASSERT_LT(bar().scrollVelocity, 0);
  t.run_frames(400);
  EXPECT_FLOAT_EQ(x(), -780);
}

TEST_F(Scroller, ANewTouchStopsTheGlideAtOnce) {
  drag(200, {30, 30});
  t.run_frames(20);
  // The finger is never lifted in this test, so the strip has to stay where it was caught.
  touch(InputEvent::Kind::touch_began, 700);
  const float held = x();
  EXPECT_EQ(bar().scrollVelocity, 0);
  t.run_frames(30);
  EXPECT_FLOAT_EQ(x(), held);
}

TEST_F(Scroller, ATapLeavesTheStripAndLogsTheRow) {
  touch(InputEvent::Kind::touch_began, 640);
  touch(InputEvent::Kind::touch_ended, 640);
  t.run_frames(10);
  EXPECT_FLOAT_EQ(x(), 0);
  int rows = 0;
  for (auto& e : t.events_of("log")) rows += e.fields["text"] == "Player selected row 1";
  EXPECT_EQ(rows, 1);
}

// Finger 0 alone moves 100 px a frame, far more than a drag needs; only the second finger being
// down keeps the strip at 0.
TEST_F(Scroller, TwoFingersAreIgnored) {
  touch(InputEvent::Kind::touch_began, 300, 0);
  touch(InputEvent::Kind::touch_began, 900, 1);
  touch(InputEvent::Kind::touch_moved, 400, 0);
  touch(InputEvent::Kind::touch_moved, 500, 0);
  EXPECT_FLOAT_EQ(x(), 0);
}

// --- the followers ---

TEST(SoundFollowers, ShowTheirObjectsForAnythingButTrue) {
  struct Row {
    const char* value;  // null: missing
    bool shown;
  };
  // The match is exact and case-sensitive: of these values only "True" hides the badges, and a
  // missing key counts as not "True".
  for (Row r : {Row{nullptr, true}, Row{"", true}, Row{"true", true}, Row{"TRUE", true}, Row{"False", true},
                Row{"True", false}}) {
    TestEngine t;
    register_game_components(t.engine->registry());
    t.write_scenes({{"Menu", R"({"objects": [
        {"name": "SoundBadge"}, {"name": "MusicBadge"},
        {"name": "Followers", "components": [
          {"type": "Background_fx", "fields": {"Background_Sound": "SoundBadge"}},
          {"type": "BackgroundSound", "fields": {"musicOff": "MusicBadge"}}]}]})"}});
    if (r.value) {
      t.engine->prefs().set_string("Sound Status", r.value);
      t.engine->prefs().set_string("Music On", r.value);
    }
    t.start("Menu");
    t.run_frames(1);
    const std::string label = r.value ? r.value : "(missing)";
    EXPECT_EQ(t.find("SoundBadge")->active_self(), r.shown) << label;
    EXPECT_EQ(t.find("MusicBadge")->active_self(), r.shown) << label;
    // A change shows at the next frame; the two keys are independent.
    t.engine->prefs().set_string("Music On", r.shown ? "True" : "False");
    t.run_frames(1);
    EXPECT_EQ(t.find("MusicBadge")->active_self(), !r.shown) << label;
    EXPECT_EQ(t.find("SoundBadge")->active_self(), r.shown) << label;
  }
}

}  // namespace
}  // namespace kl::test
