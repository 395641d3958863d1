// A won and a lost match through the headless binary: key writes, sounds and scene loads in the
// trace, and the HUD where the layouts put it in the GUI dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// The scene names loaded, in order.
std::vector<std::string> scenes(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> out;
  for (auto& e : trace)
    if (e["event"] == "scene") out.push_back(e["name"].get<std::string>());
  return out;
}

class MatchRunTest : public ::testing::Test {
 protected:
  std::string path(const std::string& n) const { return dir.path() + "/" + n; }
  TempDir dir;
};

TEST_F(MatchRunTest, AWonMatchPaysAndItsMenuButtonReturnsToTheMenu) {
  dir.write("prefs.json", R"({"version": 1, "int": {}, "float": {}, "string": {"Sound Status": "True"}})");
  // The opponent starts every round beaten: both rounds are won at once, then Menu on the win screen.
  dir.write("input.txt", "22 click 857 484\n");
  ASSERT_EQ(run_headless_code("--scene Levela0 --seconds 23 --prefs " + path("prefs.json") + " --input " + path("input.txt") +
                " --trace " + path("trace.jsonl") + " --set 'Match/Controller#PowerBar.P2_power=0.75'"),
            0);
  auto trace = read_json_lines(path("trace.jsonl"));
  EXPECT_EQ(scenes(trace), (std::vector<std::string>{"Levela0", "Levela0", "MainDup"}));
  // The last write and the last sound are the menu's: it switches its music on in its first frame.
  EXPECT_EQ(store_writes(trace), (std::vector<std::string>{"Win=1", "Round=1", "Win=2", "CashDB=1000", "LvlCompleteAdCallDB=1",
                                                     "Music On=\"True\""}));
  std::vector<std::string> clips;
  for (auto& e : trace)
    if (e["event"] == "sound" && e["object"] == "Match/Controller") clips.push_back(e["clip"]);
  // Each round is won in its first frame; its intro goes on under the result (the last round's
  // under the win screen).
  EXPECT_EQ(clips, (std::vector<std::string>{"assets/sounds/announcer/round_won.ogg", "assets/sounds/announcer/round_1.ogg",
                                             "assets/sounds/announcer/round_won.ogg", "assets/sounds/announcer/round_2.ogg",
                                             "assets/sounds/announcer/fight.ogg"}));
}

TEST_F(MatchRunTest, ALostMatchRaisesTheAdvertFlagAndRestartStartsClean) {
  // The player starts every round beaten; the run ends in the frame Restart reloads the scene.
  dir.write("input.txt", "22 click 397 644\n");
  ASSERT_EQ(run_headless_code("--scene Levela0 --seconds 22.02 --prefs " + path("prefs.json") + " --input " + path("input.txt") +
                " --trace " + path("trace.jsonl") + " --set 'Match/Controller#PowerBar.P1_power=0.25'"),
            0);
  auto trace = read_json_lines(path("trace.jsonl"));
  EXPECT_EQ(scenes(trace), (std::vector<std::string>{"Levela0", "Levela0", "Levela0"}));
  EXPECT_EQ(store_writes(trace), (std::vector<std::string>{"Lose=1", "Round=1", "Lose=2", "LvlFailedAdCallDB=1", "Round=0",
                                                     "Win=0", "Lose=0"}));
  for (auto& e : trace) {
    if (e["event"] != "sound") continue;
    EXPECT_NE(e["object"], "Match/Controller") << "Sound Status is not \"True\": no announcements";
  }
}

struct HudCase {
  const char* size;
  std::vector<double> pause, clock;
};

TEST_F(MatchRunTest, TheHudSitsWhereTheLayoutPutsItOnEveryScreen) {
  for (const HudCase& c : {HudCase{"1280x800", {602, 40, 42.24, 48}, {602, 100, 77, 69}},
                           HudCase{"1920x1080", {903, 54, 95.04, 87.48}, {903, 135, 115.5, 93.15}},
                           HudCase{"2560x1600", {1204, 80, 168.96, 192}, {1204, 200, 154, 138}}}) {
    ASSERT_EQ(run_headless_code(std::string("--scene Levela0 --seconds 2 --size ") + c.size + " --prefs " + path("p.json") +
                  " --gui-dump " + path("gui.json")),
              0);
    auto dump = nlohmann::json::parse(std::ifstream(path("gui.json")));
    nlohmann::json pause, clock;
    int boxes = 0;
    for (auto& e : dump["elements"]) {
      if (e["kind"] == "button" && e.value("style", "") == "Pause") pause = e;
      if (e["kind"] == "label" && e.value("text", "") == "60") clock = e;
      if (e["kind"] == "box") ++boxes;
    }
    ASSERT_FALSE(pause.is_null()) << c.size;
    ASSERT_FALSE(clock.is_null()) << c.size;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(pause["rect"][i].get<double>(), c.pause[static_cast<std::size_t>(i)], 1e-3) << c.size << " pause " << i;
      EXPECT_NEAR(clock["rect"][i].get<double>(), c.clock[static_cast<std::size_t>(i)], 1e-3) << c.size << " clock " << i;
    }
    EXPECT_EQ(boxes, 8) << c.size;  // two power blocks of four layers each
  }
}

// The stage's bed plays under the fight only while "Music On" reads "True"; any other value, or
// none, never starts it (the two follower components read the switch the other way round).
TEST_F(MatchRunTest, TheStageBedPlaysOnlyWhileMusicOnReadsTrue) {
  struct Case {
    const char* music;  // the stored value, or null for no key
    int starts;
  };
  for (const Case& c : {Case{"True", 1}, Case{"False", 0}, Case{"yes", 0}, Case{nullptr, 0}}) {
    std::string strings = c.music ? std::string(R"({"Music On": ")") + c.music + "\"}" : "{}";
    dir.write("prefs.json", R"({"version": 1, "int": {}, "float": {}, "string": )" + strings + "}");
    ASSERT_EQ(run_headless_code("--scene Levela2 --seconds 3 --prefs " + path("prefs.json") + " --trace " + path("trace.jsonl")), 0);
    int starts = 0;
    for (auto& e : read_json_lines(path("trace.jsonl")))
      if (e["event"] == "sound" && e["object"] == "Ambience/Bed") {
        EXPECT_EQ(e["clip"], "assets/sounds/music/bed_rooftop_loop.ogg");
        ++starts;
      }
    EXPECT_EQ(starts, c.starts) << (c.music ? c.music : "no key");
  }
}

}  // namespace
}  // namespace kl::test
