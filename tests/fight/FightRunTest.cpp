// Fights through the game binary, headless: a scripted fight, and the autoplay bot on every ladder.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

#include "fight/FightFixture.hpp"
#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

bool has_error_line(const std::string& output) {
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("error", 0) == 0 || line.find("kickline:") == 0) return true;
  return false;
}

TEST(FightRun, AScriptedFightShowsHitsSoundsKeyWritesAndTheRoundReload) {
  TempDir dir;
  std::string script = "1.0 key down D\n2.2 key up D\n";
  // Punch and kick in turn for half a minute.
  for (int i = 0; i < 50; ++i) {
    double t0 = 2.5 + i * 0.6;
    const char* k = i % 2 ? "J" : "K";
    char line[96];
    std::snprintf(line, sizeof line, "%.2f key down %s\n%.2f key up %s\n", t0, k, t0 + 0.1, k);
    script += line;
  }
  dir.write("fight.txt", script);
  GameRun r = run_headless("--scene Levela0 --seconds 75 --prefs " + dir.path() + "/prefs.json --input " + dir.path() +
                         "/fight.txt --trace " + dir.path() + "/trace.jsonl");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_FALSE(has_error_line(r.output)) << r.output;
  int hits_on_opponent = 0, hits_on_player = 0, fighter_sounds = 0, scene_loads = 0, round_keys = 0;
  for (auto& e : read_json_lines(dir.path() + "/trace.jsonl")) {
    if (e["event"] == "hit") (e["target"] == "Fighters/Opponent" ? hits_on_opponent : hits_on_player)++;
    if (e["event"] == "sound" && std::string(e["object"]).rfind("Fighters/", 0) == 0) ++fighter_sounds;
    if (e["event"] == "scene" && e["name"] == "Levela0") ++scene_loads;
    if (e["event"] == "prefs" && (e["key"] == "Win" || e["key"] == "Lose" || e["key"] == "Round")) ++round_keys;
  }
  EXPECT_GT(hits_on_opponent, 3);
  EXPECT_GT(hits_on_player, 0);
  EXPECT_GT(fighter_sounds, 3);
  EXPECT_GE(round_keys, 2);   // "Win" or "Lose", then "Round"
  EXPECT_GE(scene_loads, 2);  // the first load and the next round's
}

TEST(FightRun, AutoplayPlaysEveryLadderToItsDecisionsWithoutAnErrorLine) {
  for (const char* first : {"Levela0", "Levelb0", "Levelc0", "Leveld0", "Levele0"}) {
    TempDir dir;
    GameRun r = run_headless(std::string("--scene ") + first + " --autoplay --matches 4 --seed 7 --seconds 3000 --prefs " +
                           dir.path() + "/prefs.json");
    EXPECT_EQ(r.exit_code, 0) << first << r.output;
    EXPECT_NE(r.output.find("autoplay: matches 4, won "), std::string::npos) << first << r.output;
    EXPECT_FALSE(has_error_line(r.output)) << first << r.output;
  }
}

class Responsiveness : public FightFixture {};

// From the frame the punch key goes down: the attack state is current at that frame's end, and the
// next frame step arms the hands.
TEST_F(Responsiveness, APunchKeyArmsTheHandWithinTwoFrames) {
  quiet_opponent();
  t.run_frames(30);  // out of the opening look-around
  const std::int64_t pressed = t.engine->time().frame;
  key(Key::K, true);
  std::int64_t armed = -1;
  for (int i = 0; i < 10 && armed < 0; ++i) {
    t.run_frames(1);
    if (player().R_Hand->get_component<Collider>()->enabled()) armed = t.engine->time().frame - 1;
  }
  key(Key::K, false);
  std::int64_t state_frame = -1;
  for (auto& e : t.events_of("state"))
    if (e.fields["object"] == "Fighters/Player" && e.fields["state"] == "Base Layer.Punch" && e.frame >= pressed) {
      state_frame = e.frame;
      break;
    }
  ASSERT_GE(state_frame, 0);
  ASSERT_GE(armed, 0);
  EXPECT_LE(state_frame - pressed, 0);
  EXPECT_LE(armed - pressed, 2);
  std::printf("responsiveness: attack state at +%lld frames, hand armed at +%lld frames\n",
              static_cast<long long>(state_frame - pressed), static_cast<long long>(armed - pressed));
}

}  // namespace
}  // namespace kl::test
