// The on-screen touch button's tap count with its 0.3-second window, and the joystick.
#include <gtest/gtest.h>

#include "gui/GuiTestSupport.hpp"

namespace kl::test {
namespace {

using K = InputEvent::Kind;

// Rectangles are x, y, width, height. The button covers 100 to 200 across and 600 to 700 down, so
// the default event point (150, 650) is its centre.
const char* kControls = R"([
  {"name": "punch", "components": [{"type": "TouchButton", "fields": {"rect": [100, 600, 100, 100]}}]},
  {"name": "moveJoystick", "components": [{"type": "TouchJoystick", "fields": {"rect": [900, 500, 200, 200]}}]}
])";

// One pointer action, queued just before the given frame runs. Events of the same frame go in the
// order listed.
struct Event {
  int frame;
  int pointer;  // -1 the mouse
  K kind;
  float x = 150, y = 650;  // inside the button by default
};

// A script of events and the counts expected at chosen frames. Frames that are not listed in
// counts are run but not checked, and the highest listed frame sets how long the case runs.
struct TapCase {
  const char* what;
  std::vector<Event> events;
  std::vector<std::pair<int, int>> counts;  // frame -> tap count that frame's steps see
  // Runs after the frame's count has been recorded, so what it changes shows from the next frame
  // on.
  std::function<void(GuiHarness&, int frame)> during = nullptr;
};

TEST(TouchButton, TapCountRules) {
  // Frames of 1/60 s from frame 0: the window opened at frame 0 ends at frame 18 (0.3 s).
  const TapCase cases[] = {
      {"one tap counts 1 for 0.3 seconds", {{0, 1, K::touch_began}, {2, 1, K::touch_ended}},
       {{0, 1}, {1, 1}, {17, 1}, {18, 0}, {30, 0}}},
      {"a finger that stays still falls to 0 when the window ends", {{0, 1, K::touch_began}},
       {{17, 1}, {18, 0}, {40, 0}}},
      {"a second tap raises the count and does not extend the window",
       {{0, 1, K::touch_began}, {2, 1, K::touch_ended}, {6, 1, K::touch_began}, {8, 1, K::touch_ended}},
       {{5, 1}, {6, 2}, {17, 2}, {18, 0}}},
      {"a tap as the window ends opens a new one", {{0, 1, K::touch_began}, {1, 1, K::touch_ended}, {18, 1, K::touch_began}},
       {{17, 1}, {18, 1}, {35, 1}, {36, 0}}},
      {"two fingers at once are two taps", {{0, 1, K::touch_began}, {0, 2, K::touch_began, 180, 690}},
       {{0, 2}, {18, 0}}},
      {"each finger on its own: lifting one keeps the other pressing",
       {{0, 1, K::touch_began}, {3, 2, K::touch_began, 120, 620}, {4, 1, K::touch_ended}},
       {{3, 2}, {4, 2}, {18, 0}}},
      {"a finger landing elsewhere and sliding on is no tap",
       {{0, 1, K::touch_began, 400, 650}, {1, 1, K::touch_moved, 150, 650}}, {{0, 0}, {1, 0}, {5, 0}}},
      {"the mouse presses it as a pointer", {{0, -1, K::mouse_down}, {1, -1, K::mouse_up}}, {{0, 1}, {17, 1}, {18, 0}}},
      {"the count is writable", {{0, 1, K::touch_began}, {1, 1, K::touch_ended}, {5, 1, K::touch_began}},
       {{3, 1}, {4, 0}, {5, 1}, {18, 0}},
       [](GuiHarness& h, int frame) {
         // Written after frame 3 was recorded, so frame 4 is the first to show 0. Clearing the
         // count does not close the window: the tap at frame 5 counts 1 but still falls to 0 at
         // frame 18, not at 5 + 18 = 23.
         if (frame == 3) h.t().find("punch")->get_component<TouchButton>()->tap_count = 0;
       }},
      {"the window counts unscaled time: a pause does not hold a tap", {{0, 1, K::touch_began}, {1, 1, K::touch_ended}},
       {{1, 1}, {17, 1}, {18, 0}},
       [](GuiHarness& h, int frame) {
         // The pause starts after frame 0, with the window already open. On scaled time the window
         // would stop there and the count would still be 1 at frame 18.
         if (frame == 0) h.engine().set_time_scale(0.0f);
       }},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so no finger, open window or time scale carries over.
    GuiHarness h;
    h.load(kControls);
    TouchButton* button = h.t().find("punch")->get_component<TouchButton>();
    int last = 0;
    for (auto& [f, n] : c.counts) last = std::max(last, f);
    std::map<int, int> seen;
    for (int frame = 0; frame <= last; ++frame) {
      for (const Event& e : c.events) {
        if (e.frame != frame) continue;
        if (e.pointer < 0) {
          if (e.kind == K::mouse_down) h.mouse_down(e.x, e.y);
          else h.mouse_up(e.x, e.y);
        } else {
          h.touch(e.pointer, e.kind, e.x, e.y);
        }
      }
      h.frames(1);
      // Read after the frame has run, so an event queued for this frame is already counted.
      seen[frame] = button->tap_count;
      if (c.during) c.during(h, frame);
    }
    for (auto& [f, n] : c.counts) EXPECT_EQ(seen[f], n) << "frame " << f;
    // The test has force where a case begins with the mouse (pointer -1): there the touch list
    // must be empty. For finger cases the second half is true and nothing is checked.
    EXPECT_TRUE(h.engine().input().touches().empty() || c.events[0].pointer >= 0);  // the mouse is no touch
  }
}

TEST(TouchButton, DisableStopsTapsAndDrawing) {
  GuiHarness h;
  h.load(kControls);
  TouchButton* button = h.t().find("punch")->get_component<TouchButton>();
  h.touch(1, K::touch_began, 150, 650);
  h.frames(1);
  EXPECT_EQ(button->tap_count, 1);
  EXPECT_TRUE(button->is_pressed());
  auto dumped = h.dump()["elements"][0];
  EXPECT_EQ(dumped["kind"], "touch-button");
  EXPECT_EQ(dumped["tap_count"], 1);
  EXPECT_EQ(dumped["pressed"], true);
  EXPECT_EQ(dumped["rect"].dump(), "[100.0,600.0,100.0,100.0]");
  // The operation a scene or a fighter calls by name.
  button->type().operation("disable")->call(*button, nullptr);
  // No frame has run since the call, so disabling clears the count and the press at once, even
  // with finger 1 still down.
  EXPECT_EQ(button->tap_count, 0);
  EXPECT_FALSE(button->is_pressed());
  h.touch(1, K::touch_ended, 150, 650);
  // A new finger landing on the button would count as a tap if the button were enabled.
  h.touch(2, K::touch_began, 150, 650);
  h.frames(1);
  EXPECT_EQ(button->tap_count, 0);
  EXPECT_EQ(h.elements_of(GuiElementKind::touch_button).size(), 0u);
}

TEST(TouchButton, AnchoredPlaceScalesWithTheScreenAndTapNameFindsIt) {
  // x and y are the expected centre. At 1920x1080 the scale is 1080 / 800 = 1.35, so the offset is
  // 120 * 1.35 = 162 and the size 160 * 1.35 = 216. At 800x1280 it is 1.6, which puts the centre
  // at 800 - 192 = 608 and 1280 - 192 = 1088.
  struct Case {
    int w, h;
    float x, y, size;
  };
  // Anchored to the bottom-right corner, centre 120 units in from both edges, 160 units across.
  // Units are reference units scaled by the screen height / 800: 1, 1.35 and 1.6.
  const Case cases[] = {{1280, 800, 1160, 680, 160}, {1920, 1080, 1920 - 162, 1080 - 162, 216}, {800, 1280, 608, 1088, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    GuiHarness h(c.w, c.h);
    h.load(R"([{"name": "kick", "components": [{"type": "TouchButton",
              "fields": {"anchor": [1, 1], "offset": [-120, -120], "size": [160, 160]}}]}])");
    h.frames(1);
    const GuiElement* e = h.elements_of(GuiElementKind::touch_button)[0];
    // The element's rectangle starts at its top left corner, half a size away from the centre.
    EXPECT_FLOAT_EQ(e->rect.x, c.x - c.size / 2);
    EXPECT_FLOAT_EQ(e->rect.y, c.y - c.size / 2);
    EXPECT_FLOAT_EQ(e->rect.width, c.size);
    InputEvent tap;
    tap.kind = K::tap;
    // The tap gives no coordinates, so a count of 1 means that the name led to the button's scaled
    // place.
    tap.target = "kick";
    h.engine().input().queue(tap);
    h.frames(1);
    EXPECT_EQ(h.t().find("kick")->get_component<TouchButton>()->tap_count, 1);
  }
}

TEST(TouchJoystick, PositionFollowsItsFinger) {
  GuiHarness h;
  h.load(kControls);
  TouchJoystick* stick = h.t().find("moveJoystick")->get_component<TouchJoystick>();
  // The area is (900, 500) to (1100, 700): centre (1000, 600), 100 to each edge.
  h.touch(5, K::touch_began, 1050, 550);
  h.frames(1);
  // Offsets from the centre divided by 100: (1050 - 1000) / 100 = 0.5 across. Screen y grows
  // downwards and the stick's y upwards, so (600 - 550) / 100 = 0.5.
  EXPECT_EQ(stick->position, Vec2(0.5f, 0.5f));  // right and up
  EXPECT_EQ(stick->tap_count, 1);
  h.touch(6, K::touch_began, 910, 690);  // a second finger does not take it over
  // Finger 5 is (300, 300) pixels from the centre, which is (3, -3) before clamping. Each axis is
  // clamped by itself, so a corner gives (1, -1) and not a vector of length 1. Finger 6 would have
  // given (-0.9, -0.9).
  h.touch(5, K::touch_moved, 1300, 900);
  h.frames(1);
  EXPECT_EQ(stick->position, Vec2(1.0f, -1.0f));  // held outside: clamped
  // Lifting the finger that does not hold the stick must leave it where it is.
  h.touch(6, K::touch_ended, 910, 690);
  h.frames(1);
  EXPECT_EQ(stick->position, Vec2(1.0f, -1.0f));
  h.touch(5, K::touch_ended, 1300, 900);
  h.frames(1);
  EXPECT_EQ(stick->position, Vec2(0.0f));
  // The mouse drives it too.
  h.mouse_down(950, 600);
  h.frames(1);
  EXPECT_EQ(stick->position, Vec2(-0.5f, 0.0f));
  // The mouse button is still down here. Disabling centres the stick at once, without waiting for
  // a release or a frame.
  stick->disable();
  EXPECT_EQ(stick->position, Vec2(0.0f));
  EXPECT_FALSE(stick->enabled());
}

}  // namespace
}  // namespace kl::test
