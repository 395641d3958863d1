// The practice scene through the game binary, headless: taps on the touch buttons walk the tutorial.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

std::string run_game(const std::string& args, int& exit_code) {
  std::string cmd = std::string(KICKLINE_BINARY) + " --headless --root " + KICKLINE_SOURCE_ROOT + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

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
  int code = -1;
  std::string out = run_game("--scene Testing --seconds 19 --prefs " + dir.path() + "/prefs.json --input " +
                                 dir.path() + "/walk.txt --trace " + dir.path() + "/trace.jsonl",
                             code);
  ASSERT_EQ(code, 0) << out;

  std::vector<int> hints, moves_seen;
  std::ifstream f(dir.path() + "/trace.jsonl");
  for (std::string line; std::getline(f, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["event"] == "tutorial") hints.push_back(e["index"]);
    if (e["event"] == "move" && e["code"] != 1) moves_seen.push_back(e["code"]);
    EXPECT_NE(e["event"], "error") << line;
  }
  EXPECT_EQ(hints, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(moves_seen, (std::vector<int>{16, 8, 7, 18, 10, 13, 12, 9, 21, 16, 17, 15, 14, 22}));
}

}  // namespace
}  // namespace kl::test
