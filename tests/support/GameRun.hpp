#pragma once
// The game binary run headless from a test, and what it writes: its exit code, its output, and the
// JSON lines of its trace.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kl::test {

struct GameRun {
  int exit_code = -1;
  std::string output;  // standard output and error together
};

// A shell command, its output kept.
inline GameRun run_command(const std::string& command) {
  std::string cmd = command + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  GameRun r;
  if (!p) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = ::pclose(p);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `kickline --headless --root <source tree> ARGS`.
inline GameRun run_headless(const std::string& args) {
  return run_command(std::string(KICKLINE_BINARY) + " --headless --root " + KICKLINE_SOURCE_ROOT + " " + args);
}

// The same when only the exit code matters.
inline int run_headless_code(const std::string& args) { return run_headless(args).exit_code; }

// One JSON value a line (a trace, a GUI dump written every frame).
inline std::vector<nlohmann::json> read_json_lines(const std::string& path) {
  std::ifstream f(path);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(f, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// "key=value" of every store write in a trace, in order.
inline std::vector<std::string> store_writes(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> out;
  for (const auto& e : trace)
    if (e["event"] == "prefs") out.push_back(e["key"].get<std::string>() + "=" + e["value"].dump());
  return out;
}

}  // namespace kl::test
