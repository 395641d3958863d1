// Groups and clipping, scroll views, sliders and selection grids of the immediate-mode GUI.
#include <gtest/gtest.h>

#include <cmath>

#include "foundations/AutoResize.hpp"
#include "gui/GuiTestSupport.hpp"

namespace kl::test {
namespace {

using K = InputEvent::Kind;

std::string rect_text(const Rect& r) { return GuiFrameRecord::rect_json(r).dump(); }

TEST(GuiGroups, NestedGroupsShiftTheOriginAndClip) {
  GuiHarness h;
  int clicks = 0;
  h.load_probes({[&](Gui& gui) {
    gui.begin_group(Rect(50, 50, 200, 100));
    gui.begin_group(Rect(20, 10, 100, 40));
    gui.draw_texture(Rect(0, 0, 300, 300), nullptr);
    if (gui.button(Rect(90, 0, 50, 20), "")) ++clicks;  // only its left 10 units are inside
    gui.end_group();
    gui.box(Rect(0, 0, 50, 50), "");  // back in the outer group, wholly inside: no clip
    gui.end_group();
    gui.label(Rect(0, 0, 10, 10), "x");  // outside every group
  }});
  h.frames(1);
  const auto& e = h.record().elements();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(rect_text(e[0].rect), "[70.0,60.0,300.0,300.0]");
  ASSERT_TRUE(e[0].clipped);
  EXPECT_EQ(rect_text(e[0].clip), "[70.0,60.0,100.0,40.0]");
  EXPECT_EQ(rect_text(e[1].rect), "[160.0,60.0,50.0,20.0]");
  EXPECT_EQ(rect_text(e[1].clip), "[160.0,60.0,10.0,20.0]");
  EXPECT_EQ(rect_text(e[2].rect), "[50.0,50.0,50.0,50.0]");
  EXPECT_FALSE(e[2].clipped);
  EXPECT_FALSE(e[3].clipped);
  EXPECT_FALSE(h.dump()["elements"][3].contains("clip"));
  h.click(185, 65);  // on the button's clipped-away part
  EXPECT_EQ(clicks, 0);
  h.click(165, 65);
  EXPECT_EQ(clicks, 1);
}

TEST(GuiGroups, PowerBarsDrawnWithGroupsUnderTheMatrix) {
  // The opponent's block: a frame group at the right edge, the bar's group starting at the damage
  // fraction, the bar drawn back at the group's left so that its picture stays put.
  GuiHarness h(1920, 1080);
  const float P2_power = 0.25f, Ew = 400, Eh = 100, Fw = 380, Fh = 40;
  h.load_probes({[&](Gui& gui) {
    AutoResize(h.engine(), 1280, 800);
    gui.begin_group(Rect(1280 - Ew, 0, Ew, Eh));
    gui.box(Rect(0, 0, Ew, Eh), "");
    gui.begin_group(Rect(Fw * P2_power, 0, Fw, Fh));
    gui.box(Rect(-Fw * P2_power, 0, Fw, Fh), "");
    gui.end_group();
    gui.end_group();
  }});
  h.frames(1);
  const auto& e = h.record().elements();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(rect_text(e[0].rect), "[1320.0,0.0,600.0,135.0]");
  EXPECT_FALSE(e[0].clipped);
  EXPECT_EQ(rect_text(e[1].rect), "[1320.0,0.0,570.0,54.0]");     // the bar's picture, not moved
  EXPECT_EQ(rect_text(e[1].clip), "[1462.5,0.0,427.5,54.0]");     // 75 % of it shows, from the right part
}

// The move browser's list: begin (10, 10), buttons 200 x 50, 3 shown, 5 apart, 10 labels.
struct ListProbe {
  Vec2 view{0.0f};
  int selection = -1;
  void draw(Gui& gui) {
    selection = -1;
    const int n = 10;
    view = gui.begin_scroll_view(Rect(10, 10, 200 + 5 + 20, (5 + 50) * 3 + 50), view,
                                 Rect(0, 0, 200 + 5, (5 + 50) * static_cast<float>(n) + 60), false, true);
    for (int i = 0; i < n; ++i)
      if (gui.button(Rect(0, static_cast<float>(i) * 55, 200, 50), "Move " + std::to_string(i))) selection = i;
    gui.end_scroll_view();
  }
};

TEST(GuiScrollView, LayoutClipAndTap) {
  GuiHarness h;
  ListProbe list;
  std::vector<int> taps;
  h.load_probes({[&](Gui& gui) {
    list.draw(gui);
    if (list.selection >= 0) taps.push_back(list.selection);
  }});
  h.frames(1);
  auto scroll = h.elements_of(GuiElementKind::scroll);
  ASSERT_EQ(scroll.size(), 1u);
  EXPECT_EQ(rect_text(scroll[0]->rect), "[10.0,10.0,225.0,215.0]");
  auto buttons = h.elements_of(GuiElementKind::button);
  ASSERT_EQ(buttons.size(), 10u);
  EXPECT_EQ(rect_text(buttons[1]->rect), "[10.0,65.0,200.0,50.0]");
  EXPECT_FALSE(buttons[3]->clipped);                                // ends exactly at the bottom
  ASSERT_TRUE(buttons[4]->clipped);                                 // below the view
  EXPECT_EQ(buttons[4]->clip.height, 0.0f);
  auto dumped = h.dump()["elements"][0];
  EXPECT_EQ(dumped["content"].dump(), "[10.0,10.0,205.0,610.0]");
  h.click(100, 90);  // Move 1
  EXPECT_EQ(taps, std::vector<int>{1});
  h.click(100, 240);  // under the view: Move 4 is not visible there
  EXPECT_EQ(taps, std::vector<int>{1});
  h.click(220, 100);  // the always-on vertical bar, not a button
  EXPECT_EQ(taps, std::vector<int>{1});
}

TEST(GuiScrollView, DragScrollsAndCancelsTheButtonUnderTheFinger) {
  GuiHarness h;
  ListProbe list;
  std::vector<int> taps;
  h.load_probes({[&](Gui& gui) {
    list.draw(gui);
    if (list.selection >= 0) taps.push_back(list.selection);
  }});
  h.frames(1);
  h.touch(1, K::touch_began, 100, 200);
  h.frames(1);
  for (float y : {180.0f, 150.0f, 100.0f}) {
    h.touch(1, K::touch_moved, 100, y);
    h.frames(1);
  }
  EXPECT_FLOAT_EQ(list.view.y, 100.0f);
  h.touch(1, K::touch_ended, 100, 100);
  h.frames(1);
  EXPECT_TRUE(taps.empty());  // the drag was no tap
  EXPECT_FLOAT_EQ(list.view.y, 100.0f);
  // Move 3 now sits at 10 + 165 - 100 = 75 on screen.
  h.click(100, 80);
  EXPECT_EQ(taps, std::vector<int>{3});
  // A long drag stops at the end of the content: 610 - 215.
  h.touch(2, K::touch_began, 100, 200);
  h.frames(1);
  h.touch(2, K::touch_moved, 100, -2000);
  h.frames(1);
  EXPECT_FLOAT_EQ(list.view.y, 395.0f);
  h.touch(2, K::touch_ended, 100, -2000);
  h.frames(1);
  // The wheel scrolls too; back past the top stops at 0.
  h.mouse_move(100, 100);
  InputEvent wheel;
  wheel.kind = K::scroll;
  wheel.scroll = Vec2(0.0f, 1.0f);
  h.engine().input().queue(wheel);
  h.frames(1);
  EXPECT_FLOAT_EQ(list.view.y, 355.0f);
  wheel.scroll = Vec2(0.0f, 100.0f);
  h.engine().input().queue(wheel);
  h.frames(1);
  EXPECT_FLOAT_EQ(list.view.y, 0.0f);
}

TEST(GuiSlider, ValueFollowsThePointer) {
  // A 100-wide track from 0 to 3 with a 12-unit thumb: its centre runs from x 106 to 194.
  struct Case {
    float x;
    float value;
  };
  const Case cases[] = {{100, 0.0f}, {106, 0.0f}, {150, 1.5f}, {194, 3.0f}, {199, 3.0f}, {128, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    GuiHarness h;
    float value = 2.0f;
    h.load_probes({[&](Gui& gui) { value = gui.horizontal_slider(Rect(100, 540, 100, 50), value, 0.0f, 3.0f); }});
    h.frames(1);
    EXPECT_FLOAT_EQ(value, 2.0f);  // untouched, the value comes back as given
    h.click(c.x, 560);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_FLOAT_EQ(h.elements_of(GuiElementKind::slider)[0]->value, c.value);
  }
}

TEST(GuiSlider, DraggingOutsideKeepsFollowingUntilRelease) {
  GuiHarness h;
  float value = 0.0f;
  h.load_probes({[&](Gui& gui) { value = gui.horizontal_slider(Rect(100, 540, 100, 50), value, 0.0f, 3.0f); }});
  h.frames(1);
  h.mouse_down(110, 560);
  h.frames(1);
  h.mouse_move(150, 700);  // off the track vertically: still dragging
  h.frames(1);
  EXPECT_FLOAT_EQ(value, 1.5f);
  h.mouse_up(150, 700);
  h.frames(1);
  h.mouse_move(190, 560);  // no press: nothing moves
  h.frames(1);
  EXPECT_FLOAT_EQ(value, 1.5f);
}

TEST(GuiSelectionGrid, OneColumnPicksTheTappedCell) {
  GuiHarness h;
  int selected = -1;
  std::vector<std::string> labels = {"Clinch", "Idle", "Kick", "Punch"};
  h.load_probes({[&](Gui& gui) { selected = gui.selection_grid(Rect(50, 100, 50, 400), selected, labels); }});
  h.frames(1);
  auto grid = h.dump()["elements"][0];
  EXPECT_EQ(grid["kind"], "grid");
  ASSERT_EQ(grid["cells"].size(), 4u);
  EXPECT_EQ(grid["cells"][2].dump(), "[50.0,302.0,50.0,97.0]");  // (400 - 3 x 4) / 4 high, 4 apart
  EXPECT_EQ(selected, -1);
  h.click(75, 320);
  EXPECT_EQ(selected, 2);
  h.click(75, 399);  // the gap between cells 2 and 3
  EXPECT_EQ(selected, 2);
  h.click(75, 120);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(h.dump()["elements"][0]["selected"], 0);
  EXPECT_EQ(h.t().events_of("gui-click").size(), 2u);
}

}  // namespace
}  // namespace kl::test
