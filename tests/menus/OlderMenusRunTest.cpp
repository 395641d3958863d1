// The older menus and fights through the game binary, headless: the bot-colour menu from a fresh
// install into its first fight, the colour worn in practice, a won fight opening the next opponent,
// the end of the older ladder, and the hold-to-strike fight from the Extras list.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

class OlderMenusRun : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  std::vector<nlohmann::json> run_trace(const std::string& args, const std::string& input) {
    dir.write("input.txt", input);
    GameRun r = run_headless(args + " --prefs " + path("prefs.json") + " --input " + path("input.txt") + " --trace " +
                             path("trace.jsonl"));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return read_json_lines(path("trace.jsonl"));
  }
  // "name" of each scene load, in order.
  static std::vector<std::string> scenes(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> out;
    for (auto& e : trace)
      if (e["event"] == "scene") out.push_back(e["name"]);
    return out;
  }
  static double time_of(const std::vector<nlohmann::json>& trace, const std::string& event, const std::string& key,
                        const std::string& value) {
    for (auto& e : trace)
      if (e["event"] == event && e.contains(key) && e[key] == value) return e["time"].get<double>();
    return -1.0;
  }
  TempDir dir;
};

TEST_F(OlderMenusRun, AFreshInstallPicksAColourAndFightsTheFirstOpponentThreeSecondsAfterTheVsSound) {
  // Play, Green, Next, Fight (reference pixels of a 1280 x 800 screen).
  auto trace = run_trace("--scene MenuPaint --seconds 7",
                         "1.0 click 280 394\n2.0 click 338 298\n2.5 click 200 556\n3.0 click 343 546\n");
  auto writes = store_writes(trace);
  EXPECT_NE(std::find(writes.begin(), writes.end(), "Level0=1"), writes.end());
  EXPECT_NE(std::find(writes.begin(), writes.end(), "BotColor=2"), writes.end());
  const double vs = time_of(trace, "sound", "clip", "assets/sounds/ui/vs.ogg");
  const double fight = time_of(trace, "scene", "name", "Level0");
  ASSERT_GT(vs, 0.0);
  EXPECT_NEAR(fight - vs, 3.0, 0.05);
  // The colour is worn in practice.
  GameRun r = run_headless("--scene Testing --frames 2 --prefs " + path("prefs.json") + " --dump-state " + path("state.json"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  auto state = nlohmann::json::parse(std::ifstream(path("state.json")));
  std::string worn;
  for (auto& o : state["objects"])
    if (o["path"] == "Spot/Fighter/Model/Bot_Costume")
      for (auto& c : o["components"])
        if (c["type"] == "MeshRenderer") worn = c["fields"]["texture"];
  EXPECT_EQ(worn, "assets/textures/models/bot_2_green.png");
}

TEST_F(OlderMenusRun, AWonFightOpensTheNextOpponentAndNextLoadsItButTheLastEndsTheLadder) {
  // Both rounds start won; Next on the result screen.
  auto trace = run_trace("--scene Level0 --seconds 31 --set 'Match/Controller#PowerBar.P2_power=0.75'", "22 click 397 500\n");
  auto writes = store_writes(trace);
  EXPECT_NE(std::find(writes.begin(), writes.end(), "Level1=1"), writes.end());
  EXPECT_EQ(scenes(trace).back(), "Level1");
  // After the last fight Next shows the end-of-ladder screen, whose button goes to the menu.
  std::remove(path("prefs.json").c_str());
  auto last = run_trace("--scene Level5 --seconds 30 --set 'Match/Controller#PowerBar.P2_power=0.75'",
                        "22 click 397 500\n27 click 642 654\n");
  EXPECT_EQ(scenes(last), (std::vector<std::string>{"Level5", "Level5", "MainDup"}));
  for (auto& w : store_writes(last)) EXPECT_EQ(w.rfind("Level6", 0), std::string::npos) << w;
}

TEST_F(OlderMenusRun, TheHoldFightFromExtrasAfterALostMatchStartsCleanAndPlaysOnFiveKeys) {
  dir.write("prefs.json", R"({"version": 1, "int": {"PolicyCheckDB": 1, "Lose": 2, "Round": 2}, "float": {"AttackTime": 0.9}, "string": {}})");
  std::string input = "0.3 tap ShowExtras\n0.5 tap NextPage\n0.7 tap NextPage\n0.9 tap HoldFight\n2.0 key down D\n3.2 key up D\n";
  for (int i = 0; i < 20; ++i) {
    const double t0 = 3.5 + i * 0.8;
    const char* k = i % 2 ? "J" : "K";
    input += std::to_string(t0) + " key down " + k + "\n" + std::to_string(t0 + 0.4) + " key up " + k + "\n";
  }
  input += "20.0 key down H\n21.0 key up H\n21.5 key down A\n22.5 key up A\n23.0 key down D\n";
  dir.write("input.txt", input);
  GameRun r = run_headless("--scene Main --seconds 23.5 --prefs " + path("prefs.json") + " --input " + path("input.txt") +
                           " --trace " + path("trace.jsonl") + " --dump-state " + path("state.json"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  auto trace = read_json_lines(path("trace.jsonl"));
  EXPECT_EQ(scenes(trace), (std::vector<std::string>{"Main", "HoldFight"}));
  auto writes = store_writes(trace);
  for (const char* w : {"Round=0", "Lose=0", "Win=0", "AttackTime=2.5"})
    EXPECT_NE(std::find(writes.begin(), writes.end(), w), writes.end()) << w;
  int hits = 0, sounds = 0;
  std::set<int> codes;
  for (auto& e : trace) {
    if (e["event"] == "hit" && e["target"] == "Fighters/Opponent") ++hits;
    if (e["event"] == "sound" && e["object"] == "Fighters/Player") ++sounds;
    if (e["event"] == "move" && e["object"] == "Fighters/Player") codes.insert(e["code"].get<int>());
  }
  EXPECT_GT(hits, 3);
  EXPECT_GT(sounds, 3);
  EXPECT_TRUE(codes.count(9));
  EXPECT_TRUE(codes.count(10));
  // The machine's parameters in the dump: the code and the bools, with nothing held but D.
  auto state = nlohmann::json::parse(std::ifstream(path("state.json")));
  nlohmann::json live;
  for (auto& o : state["objects"])
    if (o["path"] == "Fighters/Player/Model")
      for (auto& c : o["components"])
        if (c["type"] == "Animator") live = c["live"];
  ASSERT_TRUE(live.contains("parameters"));
  EXPECT_TRUE(live["parameters"]["AnimNum"].is_number_integer());
  for (const char* b : {"Punching", "Kick", "Block", "GetHitting"}) EXPECT_TRUE(live["parameters"][b].is_boolean()) << b;
  EXPECT_EQ(live["parameters"]["Punching"], false);
}

}  // namespace
}  // namespace kl::test
