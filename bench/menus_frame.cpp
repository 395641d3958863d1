// Menu figures, headless: one frame of the hero store (menu panel and garage), of the classic menu
// and of the practice overlay, and the load of the store scene.
#include <benchmark/benchmark.h>

#include "game/GameComponents.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

struct MenuBench {
  explicit MenuBench(const char* scene) : t(KICKLINE_SOURCE_ROOT) {
    register_game_components(t.engine->registry());
    Status s = t.engine->scenes().load_catalogue("assets/build.json");
    if (!s) std::abort();
    t.engine->prefs().set_int("PolicyCheckDB", 1);
    t.start(scene);
    t.run_frames(2);
  }
  void tap(const char* name) {
    InputEvent e;
    e.kind = InputEvent::Kind::tap;
    e.target = name;
    t.engine->input().queue(e);
    t.run_frames(3);
  }
  TestEngine t;
};

void run(benchmark::State& state, MenuBench& b) {
  for (auto _ : state) {
    Status s = b.t.engine->step(1.0 / 60.0);
    if (!s) state.SkipWithError(s.message().c_str());
  }
}

void BM_StoreMenuPanelFrame(benchmark::State& state) {
  MenuBench b("Main");
  run(state, b);
}
BENCHMARK(BM_StoreMenuPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_StoreGarageFrame(benchmark::State& state) {
  MenuBench b("Main");
  b.tap("PlayClick_Click");
  b.tap("BikeRightBtn");
  run(state, b);
}
BENCHMARK(BM_StoreGarageFrame)->Unit(benchmark::kMicrosecond);

// The same garage without the hero model: what the panels cost alone.
void BM_StoreGarageFrameWithoutModel(benchmark::State& state) {
  MenuBench b("Main");
  b.tap("PlayClick_Click");
  b.tap("BikeRightBtn");
  b.t.find("Heroes")->set_active(false);
  run(state, b);
}
BENCHMARK(BM_StoreGarageFrameWithoutModel)->Unit(benchmark::kMicrosecond);

void BM_ClassicMenuFrame(benchmark::State& state) {
  MenuBench b("MenuClassic");
  run(state, b);
}
BENCHMARK(BM_ClassicMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_PracticeOverlayFrame(benchmark::State& state) {
  MenuBench b("Testing");
  run(state, b);
}
BENCHMARK(BM_PracticeOverlayFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadStoreScene(benchmark::State& state) {
  MenuBench b("Main");
  for (auto _ : state) {
    Status s = b.t.engine->scenes().load_now("MainDup");
    if (!s) state.SkipWithError(s.message().c_str());
  }
}
BENCHMARK(BM_LoadStoreScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl::test

BENCHMARK_MAIN();
