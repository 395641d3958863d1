// Move showcase figures, headless on the shipped scenes: one GUI pass of the move browser's 36
// buttons, the legacy clip step of its two models while both cross-fade, and the clip bench with its
// grid's clinch chosen for 10 seconds (an exchange started in every pass).
#include <benchmark/benchmark.h>

#include "game/GameComponents.hpp"
#include "platform/anim/LegacyAnimation.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "showcase/ClicktoPlay.hpp"
#include "showcase/MoveRoutines.hpp"
#include "showcase/ScrollViewButtons.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

struct ShowcaseBench {
  explicit ShowcaseBench(const char* scene) : t(KICKLINE_SOURCE_ROOT) {
    register_game_components(t.engine->registry());
    if (!t.engine->scenes().load_catalogue("assets/build.json")) std::abort();
    t.start(scene);
    t.run_frames(2);
  }
  TestEngine t;
};

void BM_BrowserGuiPass36Buttons(benchmark::State& state) {
  ShowcaseBench b("MoveBrowser");
  Engine& engine = *b.t.engine;
  auto* browser = b.t.find("Browser")->get_component<ScrollViewButtons>();
  GuiSystem* gui = engine.system<GuiSystem>();
  for (auto _ : state) {
    gui->begin_gui_frame(engine);
    gui->begin_gui_pass(engine, *browser);
    browser->on_gui();
    gui->end_gui_frame(engine);
    benchmark::DoNotOptimize(gui->record().elements().data());
  }
  state.counters["elements"] = static_cast<double>(gui->record().elements().size());
}
BENCHMARK(BM_BrowserGuiPass36Buttons)->Unit(benchmark::kMicrosecond);

// Both models always mid-fade: a new cross-fade every 12 frames, 0.3 s long.
void BM_TwoLegacyModelsCrossFading(benchmark::State& state) {
  ShowcaseBench b("MoveBrowser");
  LegacyAnimation* models[] = {MoveRoutines::legacy_of(b.t.find("Attacker")), MoveRoutines::legacy_of(b.t.find("Defender"))};
  const char* clips[] = {"Kick3", "Punch2", "Idle1", "GetHit2"};
  int frame = 0;
  for (auto _ : state) {
    if (frame % 12 == 0)
      for (LegacyAnimation* m : models) m->cross_fade(clips[(frame / 12) % 4]);
    for (LegacyAnimation* m : models) m->animate(1.0f / 60.0f);
    ++frame;
  }
  state.counters["clips_mixed"] = static_cast<double>(models[0]->playing_clips().size());
}
BENCHMARK(BM_TwoLegacyModelsCrossFading)->Unit(benchmark::kMicrosecond);

// Ten seconds of the clip bench with grid entry 0 chosen: the whole frame, and the routines alive.
void BM_ClipBenchClinchEveryPassFor10s(benchmark::State& state) {
  std::size_t routines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ShowcaseBench b("ClipBench");
    b.t.find("Bench")->get_component<ClicktoPlay>()->viewPosition = 0;
    state.ResumeTiming();
    for (int i = 0; i < 600; ++i)
      if (!b.t.engine->step(1.0 / 60.0)) state.SkipWithError("step failed");
    state.PauseTiming();
    routines = b.t.engine->scene()->routines().count();
    state.ResumeTiming();
  }
  state.counters["routines_alive"] = static_cast<double>(routines);
  state.counters["frame_us"] = benchmark::Counter(600.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClipBenchClinchEveryPassFor10s)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl::test

BENCHMARK_MAIN();
