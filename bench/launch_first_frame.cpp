// Launch to the first shown frame, in a window: each iteration starts the game afresh with an empty
// save (a first launch) and `--frames 1`, and times it from the spawn until the process has ended.
// That figure is an upper bound: it includes closing the window and the process exit.
// Every iteration also launches the bare window (bench/bare_window: a window of the same kind, cleared
// once, shown and closed) right before the game, so that a loaded machine slows both alike: the
// counters give its time (`bare_ms`) and the game's time over it (`ratio`).
// Both programs also log the moment their first frame is on screen (KICKLINE_LAUNCH_LOG, see
// src/app/LaunchLog.hpp): `shown_ms` and `bare_shown_ms` are spawn to that moment, `shown_ratio` the
// one over the other, without the exits.
// Needs a display (DISPLAY, e.g. under xvfb-run); without one the benchmarks are skipped.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with KICKLINE_LAUNCH_LOG=`log` added to our environment; its exit code, or -1.
int run_program(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::string log_setting = "KICKLINE_LAUNCH_LOG=" + log;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "KICKLINE_LAUNCH_LOG=", 20) != 0) env.push_back(*e);
  env.push_back(log_setting.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seconds from `spawned` to the "shown" line of the launch log, or a negative number without one.
double shown_after(const std::string& log, std::chrono::steady_clock::time_point spawned) {
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string phase;
    long long ns = 0;
    if (fields >> phase >> ns && phase == "shown")
      return static_cast<double>(ns - std::chrono::duration_cast<std::chrono::nanoseconds>(spawned.time_since_epoch()).count()) * 1e-9;
  }
  return -1.0;
}

void launch(benchmark::State& state, const std::vector<std::string>& extra) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kickline-launch-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string prefs = (dir / "prefs.json").string();
  const std::string log = (dir / "launch.log").string();
  double bare_total = 0.0, game_total = 0.0, bare_shown_total = 0.0, game_shown_total = 0.0;
  bool shown_logged = true;
  for (auto _ : state) {
    std::filesystem::remove(log);
    auto bare_start = std::chrono::steady_clock::now();
    int bare_code = run_program({KICKLINE_BARE_WINDOW_BINARY}, log);
    auto bare_end = std::chrono::steady_clock::now();
    const double bare_shown = shown_after(log, bare_start);
    std::filesystem::remove(log);
    if (bare_code != 0) {
      state.SkipWithError(("the bare window exited with " + std::to_string(bare_code)).c_str());
      break;
    }
    std::filesystem::remove(prefs);
    std::vector<std::string> args = {KICKLINE_GAME_BINARY, "--frames", "1", "--size", "1280x800", "--prefs", prefs};
    args.insert(args.end(), extra.begin(), extra.end());
    auto start = std::chrono::steady_clock::now();
    int code = run_program(args, log);
    auto end = std::chrono::steady_clock::now();
    const double game_shown = shown_after(log, start);
    shown_logged = shown_logged && bare_shown > 0.0 && game_shown > 0.0;
    bare_shown_total += bare_shown;
    game_shown_total += game_shown;
    if (code != 0) {
      state.SkipWithError(("the game exited with " + std::to_string(code)).c_str());
      break;
    }
    const double game = std::chrono::duration<double>(end - start).count();
    bare_total += std::chrono::duration<double>(bare_end - bare_start).count();
    game_total += game;
    state.SetIterationTime(game);
  }
  if (bare_total > 0.0) {
    state.counters["bare_ms"] = benchmark::Counter(bare_total * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(game_total / bare_total);
  }
  if (shown_logged && bare_shown_total > 0.0) {
    const double n = static_cast<double>(state.iterations());
    state.counters["shown_ms"] = benchmark::Counter(game_shown_total * 1000.0 / n);
    state.counters["bare_shown_ms"] = benchmark::Counter(bare_shown_total * 1000.0 / n);
    state.counters["shown_ratio"] = benchmark::Counter(game_shown_total / bare_shown_total);
  }
  std::filesystem::remove_all(dir);
}

void BM_LaunchToFirstFrame_Splash(benchmark::State& state) { launch(state, {}); }
void BM_LaunchToFirstFrame_Main(benchmark::State& state) { launch(state, {"--scene", "Main"}); }

}  // namespace

BENCHMARK(BM_LaunchToFirstFrame_Splash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchToFirstFrame_Main)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
