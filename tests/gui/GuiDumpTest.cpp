// The GUI dump of a run: the match HUD's rectangles on two screens, exactly as the dump prints them,
// the per-frame dump, and the gui-click trace event.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/App.hpp"
#include "gui/HudFixture.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// Runs the whole app in process with a fixed headless command line, then the given arguments. argv
// only points into the strings of `all`, so the pointers are taken after the last insert; growing
// `all` later would leave them dangling. HudFixture is registered here because the fixture
// project's scene needs the type.
int run(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"kickline", "--headless", "--root", std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/gui/hud"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  return run_app(static_cast<int>(argv.size()), argv.data(),
                 [](ComponentRegistry& r) { r.add<HudFixture>(); });
}

std::string read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(GuiDump, MatchHudRectanglesOnTwoScreens) {
  struct Case {
    const char* size;
    const char* pause;
    const char* clock;
  };
  // HudFixture lays out for 1280 x 800 and the matrix scales the result. At 1920 x 1080 the
  // factors are 1.5 and 1.35: the pause button's x is 602 x 1.5 = 903, and its width is 1920 x
  // 0.033 = 63.36, then x 1.5 = 95.04.
  const Case cases[] = {
      {"1280x800", "[602.0,40.0,42.24,48.0]", "[602.0,100.0,77.0,69.0]"},
      {"1920x1080", "[903.0,54.0,95.04,87.48]", "[903.0,135.0,115.5,93.15]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TempDir dir;
    std::string dump = dir.path() + "/gui.json";
    ASSERT_EQ(run({"--frames", "3", "--size", c.size, "--prefs", dir.path() + "/prefs.json", "--gui-dump", dump}), 0);
    auto doc = nlohmann::ordered_json::parse(read(dump));
    ASSERT_EQ(doc["elements"].size(), 2u);
    const auto& pause = doc["elements"][0];
    const auto& clock = doc["elements"][1];
    EXPECT_EQ(pause["kind"], "button");
    // Compared as printed text, so a change in how the dump rounds its numbers fails here too.
    EXPECT_EQ(pause["rect"].dump(), c.pause);
    EXPECT_EQ(pause["style"], "Pause");
    EXPECT_FALSE(pause.contains("clip"));
    EXPECT_EQ(pause["component"], nlohmann::ordered_json({{"path", "MatchController"}, {"type", "HudFixture"}}));
    EXPECT_EQ(clock["kind"], "label");
    EXPECT_EQ(clock["rect"].dump(), c.clock);
    EXPECT_EQ(clock["text"], "60");
    EXPECT_EQ(clock["style"], "#0");
  }
}

TEST(GuiDump, EveryFrameAndClicksInTheTrace) {
  TempDir dir;
  // The button spans x 903 to 998.04 and y 54 to 141.48.
  dir.write("input.txt", "0.5 click 950 100\n");  // inside the pause button on 1920 x 1080
  std::string every = dir.path() + "/every.jsonl", trace = dir.path() + "/trace.jsonl";
  ASSERT_EQ(run({"--frames", "60", "--size", "1920x1080", "--prefs", dir.path() + "/prefs.json", "--input",
                 dir.path() + "/input.txt", "--gui-dump-every", every, "--trace", trace}),
            0);
  std::istringstream lines(read(every));
  int count = 0;
  // Each line has to be a complete JSON document of its own; the parse throws on a blank or cut
  // line.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_EQ(nlohmann::ordered_json::parse(line)["elements"].size(), 2u);
  EXPECT_EQ(count, 60);
  std::istringstream tl(read(trace));
  std::vector<nlohmann::ordered_json> clicks;
  for (std::string line; std::getline(tl, line);) {
    auto j = nlohmann::ordered_json::parse(line);
    // The trace holds other events as well, so only the clicks are kept.
    if (j["event"] == "gui-click") clicks.push_back(j);
  }
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["frame"], 31);  // pressed in frame 30, released in the next
  EXPECT_EQ(clicks[0]["component"]["type"], "HudFixture");
  EXPECT_EQ(clicks[0]["rect"].dump(), "[903.0,54.0,95.04,87.48]");
}

}  // namespace
}  // namespace kl::test
