// The older menus and the hold-to-strike fight, headless: one frame of each menu screen with its
// 3D parts (heroes, the bot, the stage) switched off, so what is left is the menu's GUI pass and the
// panel with our way back; and one frame of the hold fight, both fighters on.
#include <benchmark/benchmark.h>

#include "game/GameComponents.hpp"
#include "menus/MainGUI.hpp"
#include "platform/core/SceneObject.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

struct SceneBench {
  explicit SceneBench(const char* scene) : t(KICKLINE_SOURCE_ROOT) {
    register_game_components(t.engine->registry());
    if (!t.engine->scenes().load_catalogue("assets/build.json")) std::abort();
    t.engine->prefs().set_int("PolicyCheckDB", 1);
    t.start(scene);
    t.run_frames(60);
  }
  void without(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
      if (SceneObject* o = t.find(p)) o->set_active(false);
  }
  TestEngine t;
};

void run(benchmark::State& state, SceneBench& b) {
  for (auto _ : state) {
    Status s = b.t.engine->step(1.0 / 60.0);
    if (!s) state.SkipWithError(s.message().c_str());
  }
}

void BM_DuoMenuGuiFrame(benchmark::State& state) {
  SceneBench b("MenuDuo");
  b.without({"Heroes", "Stage"});
  run(state, b);
}
BENCHMARK(BM_DuoMenuGuiFrame)->Unit(benchmark::kMicrosecond);

void BM_FiveMenuGuiFrame(benchmark::State& state) {
  SceneBench b("MenuFive");
  b.without({"Heroes", "Line-up", "Stage"});
  run(state, b);
}
BENCHMARK(BM_FiveMenuGuiFrame)->Unit(benchmark::kMicrosecond);

// The main and colour screens are both drawn every pass (they slide); the opponent screen is the other.
void BM_PaintMenuGuiFrame(benchmark::State& state) {
  SceneBench b("MenuPaint");
  b.without({"Bot", "Stage"});
  run(state, b);
}
BENCHMARK(BM_PaintMenuGuiFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintMenuOpponentsGuiFrame(benchmark::State& state) {
  SceneBench b("MenuPaint");
  b.without({"Bot", "Stage"});
  MainGUI& menu = *b.t.find("Menu")->get_component<MainGUI>();
  menu.opponent_ = true;
  menu.index = -1;
  run(state, b);
}
BENCHMARK(BM_PaintMenuOpponentsGuiFrame)->Unit(benchmark::kMicrosecond);

void BM_HoldFightFrame(benchmark::State& state) {
  SceneBench b("HoldFight");
  run(state, b);
}
BENCHMARK(BM_HoldFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl::test

BENCHMARK_MAIN();
