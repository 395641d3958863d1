// How the fight feels, through the game binary: no held button wins clean, the jump leaves the floor
// and the opponent sees it, and the crouch gives the capsule back whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

constexpr const char* kPlayer = "Fighters/Player";
constexpr const char* kOpponent = "Fighters/Opponent";

class FightFeelRun : public ::testing::Test {
 protected:
  std::string path(const std::string& n) const { return dir.path() + "/" + n; }
  void store(float attack_time) {
    dir.write("prefs.json", R"({"version": 1, "int": {"Sound": 0}, "float": {"AttackTime": )" + std::to_string(attack_time) +
                                R"(}, "string": {}})");
  }
  // Runs a fight scene with an input script; the trace (and, when asked, a state dump per frame).
  std::vector<nlohmann::json> run(const std::string& scene, const std::string& script, double seconds,
                                  const std::string& extra = "") {
    dir.write("input.txt", script);
    GameRun r = run_headless("--scene " + scene + " --seconds " + std::to_string(seconds) + " --prefs " + path("prefs.json") +
                             " --input " + path("input.txt") + " --trace " + path("trace.jsonl") + " " + extra);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return read_json_lines(path("trace.jsonl"));
  }
  TempDir dir;
};

// The capsule the scene gives the player's fighter.
std::pair<double, double> scene_capsule(const std::string& scene) {
  auto doc = nlohmann::json::parse(std::ifstream(std::string(KICKLINE_SOURCE_ROOT) + "/assets/scenes/" + scene + ".json"));
  for (auto& top : doc["objects"])
    if (top.value("name", "") == "Fighters")
      for (auto& f : top["children"])
        if (f["name"] == "Player")
          for (auto& c : f["components"])
            if (c["type"] == "CapsuleMover") return {c["fields"]["height"], c["fields"]["center"][1]};
  ADD_FAILURE() << "no player capsule in " << scene;
  return {0, 0};
}

// A fighter's object and its capsule, frame by frame, from a state dump per frame.
struct FighterFrame {
  double y = 0, z = 0, height = 0, center_y = 0;
};
std::map<long, FighterFrame> fighter_frames(const std::string& file, const std::string& object) {
  std::map<long, FighterFrame> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    auto d = nlohmann::json::parse(line);
    for (auto& o : d["objects"]) {
      if (o["path"] != object) continue;
      FighterFrame f;
      f.y = o["position"][1];
      f.z = o["position"][2];
      for (auto& c : o["components"])
        if (c["type"] == "CapsuleMover") {
          f.height = c["fields"]["height"];
          f.center_y = c["fields"]["center"][1];
        }
      out[d["frame"].get<long>()] = f;
    }
  }
  return out;
}

TEST_F(FightFeelRun, HoldingPunchFromTheFirstFrameDoesNotWinCleanAgainstTheThirdFight) {
  store(0.9f);
  auto trace = run("Levela2", "0 key down K\n", 240, "--matches 1");
  int taken = 0, won = 0, lost = 0;
  for (auto& e : trace) {
    if (e["event"] == "hit" && e["target"] == kPlayer) ++taken;
    if (e["event"] == "prefs" && e["key"] == "Win") won = e["value"];
    if (e["event"] == "prefs" && e["key"] == "Lose") lost = e["value"];
  }
  EXPECT_GT(taken, 0);
  EXPECT_FALSE(won == 2 && lost == 0) << "won 2-0 holding K";
  EXPECT_TRUE(won == 2 || lost == 2 || won + lost == 3) << "the match was decided";
}

// Hold W from 1 s: the fighter leaves the floor again and again and comes back down, and every
// draw the opponent makes while the player's root is above 3 is the jump intent, every other draw
// is not (the opponent attacks wherever it stands, so it draws at a jumper beside it too).
TEST_F(FightFeelRun, AJumpLeavesTheFloorAndTheOpponentsDrawSeesIt) {
  store(0.1f);
  auto trace = run("Levela0", "1 key down W\n", 11,
                   "--set 'Fighters/Opponent#AI_Bot.min_Distance=0' --dump-state-every " + path("states.jsonl"));
  auto frames = fighter_frames(path("states.jsonl"), kPlayer);
  double peak = 0;
  for (auto& [frame, f] : frames) peak = std::max(peak, f.y);
  EXPECT_GT(peak, 3.0);
  EXPECT_LT(peak, 5.0) << "the jumper must not end up on the other's head";
  int up = 0, down = 0;
  for (auto& e : trace) {
    if (e["event"] != "ai_draw") continue;
    EXPECT_EQ(e["object"], kOpponent);
    const int r = e["r"];
    EXPECT_TRUE(r >= 1 && r <= 10);
    const long frame = e["frame"];
    ASSERT_TRUE(frames.count(frame));
    EXPECT_EQ(e["up"].get<bool>(), frames[frame].y > 3.0) << "frame " << frame << " height " << frames[frame].y;
    (e["up"].get<bool>() ? up : down)++;
  }
  EXPECT_GT(up, 0);
  EXPECT_GT(down, 0);
  // Each landing puts the fighter back on the floor.
  int landings = 0;
  double last = 0;
  for (auto& [frame, f] : frames) {
    if (last > 0.05 && f.y < 0.05) {
      ++landings;
      EXPECT_NEAR(f.y, 0.0, 0.02) << "frame " << frame;
    }
    last = f.y;
  }
  EXPECT_GE(landings, 2);
}

// The opponent's own jump: with the player in the air every draw is the jump intent, which starts
// the opponent's jump. It leaves the floor (a hop, lower than the player's jump), stays on the fight
// line and comes back down to the floor (W let go at 7 s; at 9 s the opponent is between jumps).
TEST_F(FightFeelRun, TheOpponentsJumpLeavesTheFloorAndLandsOnTheFightLine) {
  store(0.1f);
  auto trace = run("Levela0", "1.5 key down W\n7.0 key up W\n", 9,
                   "--set 'Fighters/Opponent#AI_Bot.min_Distance=0' --dump-state-every " + path("states.jsonl"));
  int jumps = 0;
  for (auto& e : trace)
    if (e["event"] == "state" && e["object"] == kOpponent && e["state"] == "Base Layer.Jump") ++jumps;
  ASSERT_GT(jumps, 0) << "the opponent never jumped";
  auto frames = fighter_frames(path("states.jsonl"), kOpponent);
  double peak = 0, last = 0;
  int landings = 0;
  for (auto& [frame, f] : frames) {
    peak = std::max(peak, f.y);
    EXPECT_NEAR(f.z, 0.0, 1e-4) << "frame " << frame;
    if (last > 0.05 && f.y < 0.05) {
      ++landings;
      EXPECT_NEAR(f.y, 0.0, 0.02) << "frame " << frame;
    }
    last = f.y;
  }
  EXPECT_GT(peak, 0.3);
  EXPECT_LT(peak, 5.0);
  EXPECT_GE(landings, 1);
  EXPECT_NEAR(frames.rbegin()->second.y, 0.0, 0.02) << "back on the floor at the end";
}

// Seed 5 walks the fighters together and the opponent's second draw, at 4.6 s, is its down punch
// (the opponent attacks wherever it stands, so a jumper landing at its chest is still asked for).
// Launched just before that draw the player is still low when the opponent draws, and above the
// low fist while it is out: no hit until it lands. Launched after the draw, it is struck.
TEST_F(FightFeelRun, ATimedJumpClearsTheOpponentsDownPunch) {
  store(2.5f);
  struct Case {
    double jump;
    bool clears;
  };
  for (const Case c : {Case{3.91, true}, Case{4.23, false}}) {
    SCOPED_TRACE(c.jump);
    char script[128];
    std::snprintf(script, sizeof script, "0 key down D\n2.5 key up D\n%.2f key down W\n%.2f key up W\n", c.jump,
                  c.jump + 0.05);
    auto trace = run("Levela0", script, 6.2, "--seed 5 --set 'Fighters/Opponent#AI_Bot.min_Distance=0'");
    double down_punch = -1, hit = -1;
    for (auto& e : trace) {
      if (e["event"] == "ai_draw" && e["time"].get<double>() > 4.0) {
        EXPECT_EQ(e["r"], 5);
        EXPECT_FALSE(e["up"].get<bool>()) << "the draw came while the player was still low";
      }
      if (e["event"] == "state" && e["object"] == kOpponent && e["state"] == "Base Layer.DownPunch" && down_punch < 0)
        down_punch = e["time"].get<double>() > 4.0 ? e["time"].get<double>() : -1;
      if (e["event"] == "hit" && e["target"] == kPlayer && down_punch > 0 && hit < 0) hit = e["time"];
    }
    ASSERT_GT(down_punch, 0) << "no down punch";
    if (c.clears)
      EXPECT_LT(hit, 0) << "struck at " << hit;
    else
      EXPECT_NEAR(hit - down_punch, 0.2, 0.15) << "the low fist lands";
  }
}

// The capsule follows the crouch curves while "Base Layer.Crouch" plays and has the scene's shape
// in every other state: after the crouch is let go, and while a hit that cut the crouch plays.
TEST_F(FightFeelRun, TheCapsuleIsWholeAgainAfterACrouchAndAfterAHitThatCutsIt) {
  for (const char* scene : {"Levela0", "Leveld0"}) {
    SCOPED_TRACE(scene);
    const auto [height, center] = scene_capsule(scene);
    store(0.1f);
    // Walk in, then crouch under the opponent's attacks: the low ones cut the crouch (seed 2: no jump of
    // the opponent comes while the player crouches).
    auto trace = run(scene, "0 key down D\n1.2 key up D\n1.3 key down S\n7.0 key up S\n", 7.6,
                     "--seed 2 --dump-state-every " + path("states.jsonl"));
    auto frames = fighter_frames(path("states.jsonl"), kPlayer);
    std::map<long, std::string> state_at;  // the player's state from each change on
    for (auto& e : trace)
      if (e["event"] == "state" && e["object"] == kPlayer) state_at[e["frame"].get<long>()] = e["state"];
    auto state_of = [&](long frame) {
      auto it = state_at.upper_bound(frame);
      return it == state_at.begin() ? std::string() : std::prev(it)->second;
    };
    int crouched = 0, cut = 0;
    std::string before;
    for (auto& [frame, f] : frames) {
      // The capsule of a frame is fitted before its animation step: it follows the state the last frame ended in.
      const std::string s = state_of(frame - 1);
      if (s == "Base Layer.Crouch") {
        ++crouched;
        EXPECT_LT(f.height, height) << "frame " << frame;
      } else {
        EXPECT_NEAR(f.height, height, 1e-5) << "frame " << frame << " in " << s;
        EXPECT_NEAR(f.center_y, center, 1e-5) << "frame " << frame << " in " << s;
        if (before == "Base Layer.Crouch" && s.rfind("Base Layer.Hit", 0) == 0) ++cut;
      }
      if (s != before && !s.empty()) before = s;
    }
    EXPECT_GT(crouched, 30);
    EXPECT_GT(cut, 0) << "no hit cut the crouch";
  }
}

// The balance harness of `make bench`, kept from rotting: one fight, two strategies, one seed.
TEST(BalanceHarness, PlaysOneFightWithTwoStrategiesAndPrintsItsTable) {
  GameRun r = run_command(std::string("cd ") + KICKLINE_SOURCE_ROOT + " && python3 -m tools.balance.balance --binary " +
                          KICKLINE_BINARY + " --root " + KICKLINE_SOURCE_ROOT +
                          " --ladders a --fights 3 --strategies idle,hold-K --seeds 1 --jobs 2");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Fight 3 (AttackTime 0.9)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("| idle | 0/1 (0%) |"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("| hold-K |"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Targets: "), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kl::test
