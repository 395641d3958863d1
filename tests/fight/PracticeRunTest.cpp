// The practice scene through the game binary, headless: taps on the touch buttons walk the tutorial.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

TEST(PracticeRun, TappingEachHintedMoveWalksTheThirteenHintsAndAWrongOneWaitsItsTurn) {
  // One move a second, in hint order; combinations are two taps in the same instant. A back kick
  // out of turn comes first and must leave the tutorial where it is.
  const std::vector<std::vector<std::string>> moves = {
      {"kick", "Left"},  // out of turn
      {"kick"}, {"punch"}, {"Block"}, {"Up"}, {"Down"}, {"Left"}, {"Right"}, {"kick", "Right"},
      {"kick", "Left"}, {"kick", "Up"}, {"punch", "Right"}, {"punch", "Down"}, {"combo"},
  };
  std::string script;
  double at = 1.0;
  for (const auto& move : moves) {
    for (const std::string& b : move) script += std::to_string(at) + " tap " + b + "\n";
    at += 1.2;
  }
  TempDir dir;
  dir.write("walk.txt", script);
  GameRun r = run_headless("--scene Testing --seconds 19 --prefs " + dir.path() + "/prefs.json --input " + dir.path() +
                           "/walk.txt --trace " + dir.path() + "/trace.jsonl");
  ASSERT_EQ(r.exit_code, 0) << r.output;

  std::vector<int> hints, moves_seen;
  for (const auto& e : read_json_lines(dir.path() + "/trace.jsonl")) {
    if (e["event"] == "tutorial") hints.push_back(e["index"]);
    if (e["event"] == "move" && e["code"] != 1) moves_seen.push_back(e["code"]);
    EXPECT_NE(e["event"], "error") << e.dump();
  }
  EXPECT_EQ(hints, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(moves_seen, (std::vector<int>{16, 8, 7, 18, 10, 13, 12, 9, 21, 16, 17, 15, 14, 22}));
}

}  // namespace
}  // namespace kl::test
