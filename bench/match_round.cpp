// Match figures: one GUI pass of the fight HUD, and a round reload (unload and load, assets cached).
#include <benchmark/benchmark.h>

#include "game/GameComponents.hpp"
#include "fight/PowerBar.hpp"
#include "platform/gui.hpp"
#include "platform/wiring.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

std::unique_ptr<TestEngine> fight_scene() {
  auto t = std::make_unique<TestEngine>(KICKLINE_SOURCE_ROOT);
  register_game_components(t->engine->registry());
  if (!t->engine->scenes().load_catalogue("assets/build.json").is_ok()) return nullptr;
  if (!t->engine->scenes().load_now("Levela0").is_ok()) return nullptr;
  t->run_frames(10);
  return t;
}

void BM_HudGuiPass(benchmark::State& state) {
  auto t = fight_scene();
  if (!t) return state.SkipWithError("no fight scene");
  PowerBar* bar = t->find("Match/Controller")->get_component<PowerBar>();
  Gui& gui = Gui::of(*t->engine);
  for (auto _ : state) {
    gui.begin_frame();
    gui.begin_pass(bar);
    bar->on_gui();
    gui.end_frame();
  }
}
BENCHMARK(BM_HudGuiPass)->Unit(benchmark::kMicrosecond);

void BM_RoundReload(benchmark::State& state) {
  auto t = fight_scene();
  if (!t) return state.SkipWithError("no fight scene");
  for (auto _ : state) {
    Status s = t->engine->scenes().load_now(1);
    if (!s) state.SkipWithError(s.message().c_str());
  }
}
BENCHMARK(BM_RoundReload)->Unit(benchmark::kMicrosecond);

// The first load of a fight in a run: a fresh engine each time, so both heroes, the clip library,
// the arena, the effects and the textures' headers are read and parsed from the files.
void BM_LoadFightSceneCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<TestEngine>(KICKLINE_SOURCE_ROOT);
    register_game_components(t->engine->registry());
    if (!t->engine->scenes().load_catalogue("assets/build.json").is_ok()) return state.SkipWithError("no catalogue");
    state.ResumeTiming();
    Status s = t->engine->scenes().load_now("Levela0");
    if (!s) return state.SkipWithError(s.message().c_str());
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFightSceneCold)->Unit(benchmark::kMillisecond);

void BM_FightFrameWithStandIns(benchmark::State& state) {
  auto t = fight_scene();
  if (!t) return state.SkipWithError("no fight scene");
  for (auto _ : state) t->engine->step(1.0 / 60.0);
}
BENCHMARK(BM_FightFrameWithStandIns)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl::test

BENCHMARK_MAIN();
