// Painting off (the headless game): the passes run, record and click exactly as with painting on, and
// the draw list stays empty.
#include <gtest/gtest.h>

#include "gui/GuiTestSupport.hpp"

namespace kl::test {
namespace {

struct Played {
  std::vector<std::string> dumps;        // the GUI dump of every frame
  std::vector<std::int64_t> click_frames;
  std::size_t quads = 0;                 // quads in the draw list over all frames
};

// Labels, a box, a button and a scrolled group, with a press and release on the button midway.
Played play(bool painting) {
  GuiHarness h;
  Played run;
  h.gui_system().set_painting(painting);
  h.load_probes({[&](Gui& gui) {
    gui.label(Rect(10, 10, 300, 40), "Round 1\nFIGHT");
    gui.box(Rect(10, 60, 200, 80), "Coins 1000");
    gui.begin_group(Rect(400, 100, 300, 200));
    if (gui.button(Rect(20, 20, 200, 100), "Next")) run.click_frames.push_back(h.engine().time().frame);
    gui.end_group();
  }});
  auto frame = [&] {
    h.frames(1);
    run.dumps.push_back(h.dump().dump());
    run.quads += h.gui_system().draw_list().quads().size();
  };
  frame();
  h.mouse_down(500, 150);
  frame();
  h.mouse_up(500, 150);
  frame();
  frame();
  return run;
}

TEST(GuiPaintingOff, RecordsAndClicksAsWithPaintingOnAndDrawsNothing) {
  const Played on = play(true);
  const Played off = play(false);
  EXPECT_EQ(off.dumps, on.dumps);
  EXPECT_EQ(off.click_frames, on.click_frames);
  EXPECT_EQ(on.click_frames.size(), 1u);
  EXPECT_GT(on.quads, 0u);
  EXPECT_EQ(off.quads, 0u);
}

}  // namespace
}  // namespace kl::test
