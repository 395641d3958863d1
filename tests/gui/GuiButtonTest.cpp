// When an immediate-mode button reports a click: released inside after being pressed inside, in the
// pass of the release, by the first control in drawing order that the press landed in.
#include <gtest/gtest.h>

#include "gui/GuiTestSupport.hpp"

namespace kl::test {
namespace {

using K = InputEvent::Kind;

// One frame of pointer events: the mouse (id -1) or a finger.
struct Step {
  int pointer;
  K kind;
  float x, y;
};

struct ButtonCase {
  const char* what;
  std::vector<Step> steps;  // one step per frame
  int clicks;
  int click_step;           // index of the step whose frame reports the click (-1 none)
};

void apply(GuiHarness& h, const Step& s) {
  if (s.pointer < 0) {
    if (s.kind == K::mouse_down) h.mouse_down(s.x, s.y);
    else if (s.kind == K::mouse_up) h.mouse_up(s.x, s.y);
    else h.mouse_move(s.x, s.y);
  } else {
    h.touch(s.pointer, s.kind, s.x, s.y);
  }
}

TEST(GuiButton, ClickSemantics) {
  // The button covers (100, 100) to (300, 200).
  const ButtonCase cases[] = {
      {"press inside, release inside", {{-1, K::mouse_down, 150, 150}, {-1, K::mouse_up, 150, 150}}, 1, 1},
      {"press outside, release inside", {{-1, K::mouse_down, 50, 50}, {-1, K::mouse_up, 150, 150}}, 0, -1},
      {"press inside, release outside", {{-1, K::mouse_down, 150, 150}, {-1, K::mouse_up, 350, 150}}, 0, -1},
      {"press inside, out and back in, release",
       {{-1, K::mouse_down, 150, 150}, {-1, K::mouse_move, 400, 400}, {-1, K::mouse_move, 290, 190}, {-1, K::mouse_up, 290, 190}},
       1, 3},
      {"held without release", {{-1, K::mouse_down, 150, 150}, {-1, K::mouse_move, 160, 160}}, 0, -1},
      {"finger lands and lifts inside", {{3, K::touch_began, 120, 120}, {3, K::touch_ended, 120, 120}}, 1, 1},
      {"finger lands inside, slides out and lifts", {{3, K::touch_began, 120, 120}, {3, K::touch_moved, 500, 120},
                                                    {3, K::touch_ended, 500, 120}}, 0, -1},
      {"finger lands outside, slides in and lifts", {{3, K::touch_began, 50, 120}, {3, K::touch_moved, 120, 120},
                                                     {3, K::touch_ended, 120, 120}}, 0, -1},
      {"finger cancelled", {{3, K::touch_began, 120, 120}, {3, K::touch_cancelled, 120, 120}}, 0, -1},
      {"right edge is outside", {{-1, K::mouse_down, 300, 150}, {-1, K::mouse_up, 300, 150}}, 0, -1},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    GuiHarness h;
    std::vector<std::int64_t> click_frames;
    h.load_probes({[&](Gui& gui) {
      if (gui.button(Rect(100, 100, 200, 100), "OK")) click_frames.push_back(h.engine().time().frame);
    }});
    h.frames(1);
    std::int64_t first = h.engine().time().frame;
    for (const Step& s : c.steps) {
      apply(h, s);
      h.frames(1);
    }
    h.frames(2);
    ASSERT_EQ(static_cast<int>(click_frames.size()), c.clicks);
    if (c.click_step >= 0) {
      EXPECT_EQ(click_frames[0], first + c.click_step);
    }
  }
}

TEST(GuiButton, FirstInDrawingOrderTakesThePress) {
  GuiHarness h;
  int a = 0, b = 0;
  h.load_probes({[&](Gui& gui) {
    if (gui.button(Rect(100, 100, 200, 100), "A")) ++a;
    if (gui.button(Rect(200, 150, 200, 100), "B")) ++b;  // overlaps A's lower right quarter
  }});
  h.frames(1);
  h.click(250, 175);  // in both
  h.click(350, 225);  // in B only
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST(GuiButton, ButtonsKnownByCallOrderAndRectangle) {
  // The press lands on a button; by the release the pass draws something else in its place.
  GuiHarness h;
  int clicks = 0;
  bool moved = false;
  h.load_probes({[&](Gui& gui) {
    Rect r = moved ? Rect(100, 100, 200, 120) : Rect(100, 100, 200, 100);
    if (gui.button(r, "A")) ++clicks;
  }});
  h.frames(1);
  h.mouse_down(150, 150);
  h.frames(1);
  moved = true;  // another button now: a different rectangle at the same call
  h.mouse_up(150, 150);
  h.frames(1);
  EXPECT_EQ(clicks, 0);
  h.click(150, 150);
  EXPECT_EQ(clicks, 1);
}

TEST(GuiButton, FingersAndMouseAreSeparatePointers) {
  GuiHarness h;
  int left = 0, right = 0;
  h.load_probes({[&](Gui& gui) {
    if (gui.button(Rect(0, 600, 200, 200), "L")) ++left;
    if (gui.button(Rect(1080, 600, 200, 200), "R")) ++right;
  }});
  h.frames(1);
  h.touch(1, K::touch_began, 100, 700);
  h.frames(1);
  h.touch(2, K::touch_began, 1180, 700);
  h.mouse_down(150, 650);  // the mouse on the same button the first finger holds
  h.frames(1);
  h.touch(1, K::touch_ended, 100, 700);
  h.touch(2, K::touch_ended, 1180, 700);
  h.mouse_up(1100, 700);  // released over the other button: no click for either
  h.frames(1);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
}

TEST(GuiButton, MatrixAppliesInverselyToPointers) {
  struct Case {
    const char* what;
    Mat4 matrix;
    Rect on_screen;
    Vec2 inside, outside;
  };
  const Mat4 shift_scale = glm::scale(glm::translate(Mat4(1.0f), Vec3(100, 50, 0)), Vec3(2, 2, 1));
  // A quarter turn about the origin, then moved right: (x, y) lands on (400 - y, x).
  const Mat4 turn = glm::rotate(glm::translate(Mat4(1.0f), Vec3(400, 0, 0)), glm::radians(90.0f), Vec3(0, 0, 1));
  const Case cases[] = {
      {"moved and scaled", shift_scale, Rect(120, 70, 100, 40), {215, 105}, {65, 35}},
      {"turned", turn, Rect(370, 10, 20, 50), {380, 55}, {35, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuiHarness h;
    int clicks = 0;
    h.load_probes({[&](Gui& gui) {
      gui.set_matrix(c.matrix);
      if (gui.button(Rect(10, 10, 50, 20), "")) ++clicks;
    }});
    h.frames(1);
    const Rect r = h.elements_of(GuiElementKind::button)[0]->rect;
    EXPECT_NEAR(r.x, c.on_screen.x, 1e-4);
    EXPECT_NEAR(r.y, c.on_screen.y, 1e-4);
    EXPECT_NEAR(r.width, c.on_screen.width, 1e-4);
    EXPECT_NEAR(r.height, c.on_screen.height, 1e-4);
    h.click(c.outside.x, c.outside.y);
    EXPECT_EQ(clicks, 0);
    h.click(c.inside.x, c.inside.y);
    EXPECT_EQ(clicks, 1);
  }
}

TEST(GuiButton, ClickIsTracedWithComponentAndScreenRect) {
  GuiHarness h(1920, 1080);
  h.load_probes({[&](Gui& gui) {
    gui.set_matrix(glm::scale(Mat4(1.0f), Vec3(1.5f, 1.35f, 1.0f)));
    gui.button(Rect(100, 100, 100, 100), "OK");
  }});
  h.frames(1);
  h.click(200, 200);
  auto clicks = h.t().events_of("gui-click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].fields["component"]["path"], "Probe");
  EXPECT_EQ(clicks[0].fields["component"]["type"], "GuiProbe");
  EXPECT_EQ(clicks[0].fields["rect"].dump(), "[150.0,135.0,150.0,135.0]");
}

TEST(GuiButton, PressedAndHoverLooksComeFromTheStyle) {
  GuiHarness h;
  h.write_png("assets/ui/n.png", 8, 8);
  h.write_png("assets/ui/h.png", 8, 8);
  h.write_png("assets/ui/p.png", 8, 8);
  h.t().dir.write("assets/skins/s.json",
                  R"({"styles": {"B": {"normal": "assets/ui/n.png", "hover": "assets/ui/h.png", "pressed": "assets/ui/p.png"}}})");
  auto skin = h.engine().assets().load<GuiSkin>("assets/skins/s.json");
  ASSERT_TRUE(skin) << skin.message();
  const SkinStyle* style = (*skin)->style("B");
  h.load_probes({[&](Gui& gui) { gui.button(Rect(100, 100, 200, 100), "", style); }});
  auto background = [&]() -> std::string {
    for (const Quad2D& q : h.gui_system().draw_list().quads())
      if (q.texture) return q.texture->path();
    return "";
  };
  h.frames(1);
  EXPECT_EQ(background(), "assets/ui/n.png");
  h.mouse_move(150, 150);
  h.frames(1);
  EXPECT_EQ(background(), "assets/ui/h.png");
  h.mouse_down(150, 150);
  h.frames(1);
  EXPECT_EQ(background(), "assets/ui/p.png");
  h.mouse_move(500, 500);  // held but outside: not pressed
  h.frames(1);
  EXPECT_EQ(background(), "assets/ui/n.png");
}

}  // namespace
}  // namespace kl::test
