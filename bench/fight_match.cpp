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
    (void)engine->scenes().load_catalogue("assets/build.json");
    (void)engine->scenes().load_now("Levela0");
  }
};

// One fight frame, with the bot pressing buttons as in play.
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

// Decided matches per second of wall time (rounds, reloads and result screens included).
void BM_AutoplayMatch(benchmark::State& state) {
  std::int64_t matches = 0;
  for (auto _ : state) {
    Game g(7);
    AutoplayBot bot(7, 1);
    for (int n = 0; n < 60 * 600 && !g.engine->quit_requested(); ++n) {
      bot.before_step(*g.engine);
      (void)g.engine->step(1.0 / 60.0);
    }
    matches += bot.matches();
  }
  state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
