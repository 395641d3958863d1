// The menus through the headless binary: input scripts that tap buttons by name, the trace, the GUI dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// Keeps the events of one kind in trace order and turns each into text through show, so a test can
// compare a whole sequence at once and see every entry when it fails.
std::vector<std::string> of_kind(const std::vector<nlohmann::json>& trace, const std::string& kind,
                                 const std::function<std::string(const nlohmann::json&)>& show) {
  std::vector<std::string> out;
  for (auto& e : trace)
    if (e["event"] == kind) out.push_back(show(e));
  return out;
}

// Gives each scene change as name@index, for example Main@21, in the order the scenes were
// started.
std::vector<std::string> scenes(const std::vector<nlohmann::json>& trace) {
  return of_kind(trace, "scene",
                 [](const nlohmann::json& e) { return e["name"].get<std::string>() + "@" + e["index"].dump(); });
}

// Texts and pictures of the panel elements in a GUI dump, by object path.
std::map<std::string, std::string> panel(const std::string& file) {
  std::map<std::string, std::string> out;
  auto dump = nlohmann::json::parse(std::ifstream(file));
  for (auto& e : dump["elements"]) {
    // The object path is the key, so a test can look an element up by its place in the scene.
    // Elements of other kinds are left out, and an image without a picture is entered as
    // "(colour)".
    const std::string path = e["component"]["path"];
    if (e["kind"] == "panel-text") out[path] = e["text"];
    if (e["kind"] == "panel-image") out[path] = e.value("picture", "(colour)");
  }
  return out;
}

class MenuRunTest : public ::testing::Test {
 protected:
  // Every file of a test lives in its own temporary directory, so runs within one test can share a
  // store while separate tests cannot.
  std::string path(const std::string& n) const { return dir.path() + "/" + n; }
  TempDir dir;
};

TEST_F(MenuRunTest, AFreshInstallGoesFromTheSplashToTheMenuAndAgrees) {
  // Before agreeing: the dialog is up over the menu.
  ASSERT_EQ(run_headless_code("--seconds 1 --prefs " + path("prefs.json") + " --gui-dump " + path("before.json")), 0);
  auto before = panel(path("before.json"));
  EXPECT_EQ(before["Consent/privacyPolicyDialogue/Dialog"], "assets/textures/ui/consent_panel.png");
  EXPECT_TRUE(before.count("Consent/privacyPolicyDialogue/Dialog/AgreeBtnClicked"));
  // The first run has already saved a store. Without removing it the next run would not be a fresh
  // install, and the two switch writes expected below would be missing.
  std::remove(path("prefs.json").c_str());

  // The splash gives way to the menu at 0.5 s, so a tap at 1.0 s finds the dialog up.
  dir.write("input.txt", "1.0 tap AgreeBtnClicked\n");
  ASSERT_EQ(run_headless_code("--seconds 2 --prefs " + path("prefs.json") + " --input " + path("input.txt") + " --trace " +
                path("trace.jsonl") + " --gui-dump " + path("after.json")),
            0);
  auto trace = read_json_lines(path("trace.jsonl"));
  EXPECT_EQ(scenes(trace), (std::vector<std::string>{"Startup@0", "Main@21"}));
  for (auto& e : trace) {
    if (e["event"] == "scene" && e["name"] == "Main") {
      EXPECT_DOUBLE_EQ(e["time"].get<double>(), 0.5);
    }
  }
  // The order matters: the menu's first frame fills in the two missing switches, and the tap on
  // the agree button comes later.
  EXPECT_EQ(store_writes(trace), (std::vector<std::string>{"Sound Status=\"True\"", "Music On=\"True\"", "PolicyCheckDB=1"}));
  auto after = panel(path("after.json"));
  // Looked up with count because the map's [] would add an empty entry for a missing path.
  EXPECT_FALSE(after.count("Consent/privacyPolicyDialogue/Dialog"));
  EXPECT_EQ(after["Canvas/MenuPanel/PlayClick_Click"], "assets/textures/ui/panel_btn_play.png");
  // The agreement is on disk (the store flushes at the end of the run).
  auto saved = nlohmann::json::parse(std::ifstream(path("prefs.json")));
  EXPECT_EQ(saved["int"]["PolicyCheckDB"], 1);
  // The next launch goes straight to the menu.
  ASSERT_EQ(run_headless_code("--seconds 1 --prefs " + path("prefs.json") + " --gui-dump " + path("again.json")), 0);
  EXPECT_FALSE(panel(path("again.json")).count("Consent/privacyPolicyDialogue/Dialog"));
}

TEST_F(MenuRunTest, WithTwentyThousandCoinsThePlayerBuysHeroFiveAndStartsItsLadder) {
  // The coins are exactly hero 5's price. Both switches are already "True", so the menu has no
  // reason to write them, and Lose is left at 2 to show that it is reset.
  dir.write("prefs.json", R"({"version": 1, "int": {"CashDB": 20000, "PolicyCheckDB": 1, "Lose": 2}, "float": {},
                              "string": {"Sound Status": "True", "Music On": "True"}})");
  dir.write("input.txt",
            "0.2 tap PlayClick_Click\n0.4 tap BikeRightBtn\n0.6 tap BikeRightBtn\n0.8 tap BikeRightBtn\n"
            "1.0 tap BikeRightBtn\n1.2 tap BikeBuyBtn\n1.4 tap BikeSelectBtn\n");
  // The select tap comes at 1.4 s and the loading panel waits 3 s, so the background load begins
  // at about 4.4 s and has the rest of the 6 s to finish.
  ASSERT_EQ(run_headless_code("--scene Main --seconds 6 --prefs " + path("prefs.json") + " --input " + path("input.txt") +
                " --trace " + path("trace.jsonl")),
            0);
  auto trace = read_json_lines(path("trace.jsonl"));
  // First the purchase with its payment, then the reset for the new match. Any extra write or
  // change of order fails.
  EXPECT_EQ(store_writes(trace),
            (std::vector<std::string>{"BikeFivePurcahsed=1", "CashDB=0", "AttackTime=2.5", "Round=0", "Win=0", "Lose=0"}));
  EXPECT_EQ(scenes(trace), (std::vector<std::string>{"Main@21", "Levele0@17"}));
  // Every button clicked audibly: sound is on.
  auto clicks = of_kind(trace, "sound", [](const nlohmann::json& e) { return e["clip"].get<std::string>(); });
  // One tap for the garage, four on the arrow, one to buy and one to select make seven.
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "assets/sounds/ui/click.ogg"), 7);
  // The purchase is flushed by the menu's next frame, before the ladder starts.
  std::int64_t bought = -1, flushed = -1;
  for (auto& e : trace) {
    if (e["event"] == "prefs" && e["key"] == "BikeFivePurcahsed") bought = e["frame"];
    // Takes the first flush that follows the purchase in the trace; earlier ones are skipped
    // because bought is still -1.
    if (e["event"] == "flush" && bought >= 0 && flushed < 0) flushed = e["frame"];
  }
  EXPECT_EQ(flushed, bought + 1);
}

TEST_F(MenuRunTest, AWonMatchReturnsToMainDupWithTheCoinsShown) {
  dir.write("prefs.json", R"({"version": 1, "int": {"PolicyCheckDB": 1, "CashDB": 500}, "float": {}, "string": {}})");
  // The opponent starts both rounds beaten (the fighters decide from the bars), then Menu on the win screen.
  dir.write("input.txt", "22 click 857 484\n");
  // The run lasts one second beyond the click at 22 s, which leaves time for the menu to load and
  // show its coins before the dump.
  ASSERT_EQ(run_headless_code("--scene Levela0 --seconds 23 --prefs " + path("prefs.json") + " --input " + path("input.txt") +
                " --trace " + path("trace.jsonl") + " --gui-dump " + path("gui.json") +
                " --set 'Match/Controller#PowerBar.P2_power=0.75'"),
            0);
  auto trace = read_json_lines(path("trace.jsonl"));
  EXPECT_EQ(scenes(trace).back().rfind("MainDup@", 0), 0u) << scenes(trace).back();  // by name: indices move
  auto shown = panel(path("gui.json"));
  // The store began with 500, so 1500 shows that the match added 1000 to the balance and did not
  // replace it.
  EXPECT_EQ(shown["Canvas/TopBar/CashPlate/CashText"], "1500");
  EXPECT_EQ(shown["Canvas/MenuPanel"], "assets/textures/screens/title_main.png");
}

TEST_F(MenuRunTest, AnIdleMenuFlushesOnlyInItsFirstFrame) {
  // No store file exists yet, so the first frame has the two switches to write. Ten seconds of
  // idling must cause no second flush.
  ASSERT_EQ(run_headless_code("--scene Main --seconds 10 --prefs " + path("prefs.json") + " --trace " + path("trace.jsonl")), 0);
  auto trace = read_json_lines(path("trace.jsonl"));
  auto flushes = of_kind(trace, "flush", [](const nlohmann::json& e) { return e["frame"].dump(); });
  EXPECT_EQ(flushes, (std::vector<std::string>{"0"}));
}

}  // namespace
}  // namespace kl::test
