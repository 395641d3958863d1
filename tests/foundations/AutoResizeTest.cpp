// AutoResize stretches the 1280 x 800 reference screen over the real one, in the GUI pass that calls it.
#include <gtest/gtest.h>

#include "foundations/AutoResize.hpp"
#include "gui/GuiTestSupport.hpp"

namespace kl::test {
namespace {

// Each test builds a GuiHarness at a chosen screen size, gives it callbacks that call AutoResize
// and draw with reference coordinates, and runs a frame. It then checks the recorded element
// rectangles, which are in real-screen pixels, or the number of clicks. Here sx and sy are the
// expected factors, width / 1280 and height / 800, so 1920 x 1080 gives 1.5 and 1.35.
struct Screen {
  int width, height;
  float sx, sy;
};

const Screen kScreens[] = {
    {1280, 800, 1.0f, 1.0f},     // identity: pixel for pixel
    {2560, 1600, 2.0f, 2.0f},    // doubles
    {1920, 1080, 1.5f, 1.35f},   // wider than the reference: not uniform
    {800, 1280, 0.625f, 1.6f},   // portrait: squeezed across, stretched down, not rotated or letterboxed
};

// Compares with float tolerance, since products such as 100 * 1.35f may round differently from the
// matrix result.
void expect_rect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

TEST(AutoResize, StretchesReferenceRectanglesOverEveryScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    GuiHarness h(s.width, s.height);
    // Starts as all zeros, so the scale checks below fail if the callback never runs.
    Mat4 seen(0.0f);
    h.load_probes({[&](Gui& gui) {
      AutoResize(h.engine(), 1280, 800);
      seen = gui.matrix();
      gui.button(Rect(100, 200, 300, 100), "Play");
      gui.label(Rect(602, 100, 77, 69), "60");
    }});
    h.frames(1);
    // The first index is the column: the diagonal holds the scale and column 3 the translation.
    EXPECT_FLOAT_EQ(seen[0][0], s.sx);
    EXPECT_FLOAT_EQ(seen[1][1], s.sy);
    EXPECT_EQ(seen[3], Vec4(0, 0, 0, 1));  // no offset
    EXPECT_EQ(seen[0][1], 0.0f);           // no rotation
    auto buttons = h.elements_of(GuiElementKind::button);
    auto labels = h.elements_of(GuiElementKind::label);
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    expect_rect(buttons[0]->rect, 100 * s.sx, 200 * s.sy, 300 * s.sx, 100 * s.sy);
    expect_rect(labels[0]->rect, 602 * s.sx, 100 * s.sy, 77 * s.sx, 69 * s.sy);
  }
}

TEST(AutoResize, ButtonsAnswerInsideTheStretchedRectangle) {
  // On 1920 x 1080 the reference button (100, 200, 300, 100) covers (150, 270) to (600, 405).
  struct Case {
    const char* what;
    // In real-screen pixels, the space pointer events arrive in, not reference units.
    Vec2 at;
    bool clicks;
  };
  // The unscaled button would end at (400, 300), so (550, 390) hits only if the pointer test uses
  // the matrix, and (120, 220) misses for the same reason.
  const Case cases[] = {
      {"centre of the stretched rectangle", {375, 337}, true},
      {"inside the stretched, outside the reference rectangle", {550, 390}, true},
      {"inside the reference, outside the stretched rectangle", {120, 220}, false},
      {"just past the stretched right edge", {601, 300}, false},
  };
  for (bool with_touch : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (with_touch ? " (touch)" : " (mouse)"));
      GuiHarness h(1920, 1080);
      int clicks = 0;
      h.load_probes({[&](Gui& gui) {
        AutoResize(h.engine(), 1280, 800);
        if (gui.button(Rect(100, 200, 300, 100), "Play")) ++clicks;
      }});
      h.frames(1);
      if (with_touch) {
        // Press and release carry the same finger id and fall in separate frames.
        h.touch(7, InputEvent::Kind::touch_began, c.at.x, c.at.y);
        h.frames(1);
        h.touch(7, InputEvent::Kind::touch_ended, c.at.x, c.at.y);
        h.frames(1);
      } else {
        h.click(c.at.x, c.at.y);
      }
      // An exact count also catches a click reported in more than one pass.
      EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST(AutoResize, ScalesOnlyWhatIsDrawnAfterItInTheSamePass) {
  GuiHarness h(1920, 1080);
  h.load_probes({[&](Gui& gui) {
                   gui.button(Rect(100, 100, 100, 100), "before");  // real-screen pixels
                   AutoResize(h.engine(), 1280, 800);
                   gui.button(Rect(100, 100, 100, 100), "after");
                   // Were the scale multiplied in again, "again" would start at (225, 182.25)
                   // instead of (150, 135).
                   AutoResize(h.engine(), 1280, 800);  // again: the same matrix
                   gui.button(Rect(100, 100, 100, 100), "again");
                 },
                 [&](Gui& gui) { gui.button(Rect(100, 100, 100, 100), "next pass"); }});
  h.frames(1);
  auto b = h.elements_of(GuiElementKind::button);
  // Stops the test before the indexing below, which relies on elements being recorded in drawing
  // order across both callbacks.
  ASSERT_EQ(b.size(), 4u);
  expect_rect(b[0]->rect, 100, 100, 100, 100);
  expect_rect(b[1]->rect, 150, 135, 150, 135);
  expect_rect(b[2]->rect, 150, 135, 150, 135);
  expect_rect(b[3]->rect, 100, 100, 100, 100);  // every pass starts with the identity
}

}  // namespace
}  // namespace kl::test
