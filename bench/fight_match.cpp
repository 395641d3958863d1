// The fight headless: the cost of one frame of a ladder scene (both fighters, the match controller,
// physics, animation, GUI recording; no drawing), and whole matches played by the autoplay bot.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AutoplayBot.hpp"
#include "game/GameComponents.hpp"
#include "app/Services.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/wiring.hpp"

namespace {

using namespace kl;

struct Game {
  NativeFileSystem files;
  std::unique_ptr<Engine> engine;
  explicit Game(std::uint64_t seed) {
    EngineConfig config;
    config.root = KICKLINE_SOURCE_ROOT;
    config.files = &files;
    config.seed = seed;
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    register_game_components(engine->registry());
    install_services(*engine, true);
    // As the headless game runs: nobody draws the GUI's list.
    if (auto* gui = engine->system<GuiSystem>()) gui->set_painting(false);
    (void)engine->scenes().load_catalogue("assets/build.json");
    (void)engine->scenes().load_now("Levela0");
  }
};

// One fight frame, with the bot pressing buttons as in play. A long run plays past the end of rounds,
// so this figure also holds the scene reloads between them (BM_FightSteadyFrame leaves them out).
void BM_FightFrame(benchmark::State& state) {
  Game g(1);
  AutoplayBot bot(1, 0);
  for (int i = 0; i < 60; ++i) (void)g.engine->step(1.0 / 60.0);
  for (auto _ : state) {
    bot.before_step(*g.engine);
    (void)g.engine->step(1.0 / 60.0);
  }
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// One frame in the middle of a round: a fresh fight every kWindow frames, set up and warmed up with
// the clock stopped, so no reload or result screen falls inside the timed frames (the first round of
// seed 1 lasts well over kWindow frames).
void BM_FightSteadyFrame(benchmark::State& state) {
  constexpr int kWindow = 1200;
  std::unique_ptr<Game> g;
  std::unique_ptr<AutoplayBot> bot;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      g = std::make_unique<Game>(1);
      bot = std::make_unique<AutoplayBot>(1, 0);
      for (int i = 0; i < 60; ++i) {
        bot->before_step(*g->engine);
        (void)g->engine->step(1.0 / 60.0);
      }
      left = kWindow;
      state.ResumeTiming();
    }
    bot->before_step(*g->engine);
    (void)g->engine->step(1.0 / 60.0);
    --left;
  }
}
BENCHMARK(BM_FightSteadyFrame)->Unit(benchmark::kMicrosecond);

// Decided matches per second of wall time (rounds, reloads and result screens included).
void BM_AutoplayMatch(benchmark::State& state) {
  std::int64_t matches = 0, frames = 0;
  for (auto _ : state) {
    Game g(7);
    AutoplayBot bot(7, 1);
    for (int n = 0; n < 60 * 600 && !g.engine->quit_requested(); ++n) {
      bot.before_step(*g.engine);
      (void)g.engine->step(1.0 / 60.0);
      ++frames;
    }
    matches += bot.matches();
  }
  state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
  // Wall time per frame of the match, loads and result screens included (seconds; shown scaled).
  state.counters["s_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
