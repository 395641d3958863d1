// Engine core figures: loading a 150-object scene, one frame of 200 components, a store flush.
#include <benchmark/benchmark.h>

#include "platform/core/Component.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/wiring.hpp"
#include "support/FixtureComponents.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// A component that does nothing each frame: the cost measured is the engine's.
class Idle : public Component {
 public:
  static constexpr const char* kTypeName = "Idle";
  static void reflect(TypeBuilder<Idle>& t) {
    t.field("speed", &Idle::speed).field("target", &Idle::target).field("name", &Idle::name);
  }
  float speed = 1.0f;
  Ref<SceneObject> target;
  std::string name;
  void on_update() override { benchmark::DoNotOptimize(speed); }
};

// 150 objects in 15 groups of 10, each with a component, a reference and a few values.
std::string big_scene(int groups, int per_group) {
  std::string s = "{\"objects\": [";
  for (int g = 0; g < groups; ++g) {
    s += std::string(g ? "," : "") + "{\"name\": \"G" + std::to_string(g) + "\", \"position\": [1, 2, 3], \"children\": [";
    for (int i = 0; i < per_group - 1; ++i) {
      s += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) + "\", \"tag\": \"b_\", \"euler\": [0, 90, 0]," +
           "\"components\": [{\"type\": \"Idle\", \"fields\": {\"speed\": 2.5, \"name\": \"x\", \"target\": \"G" +
           std::to_string(g) + "\"}}]}";
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_LoadScene150Objects(benchmark::State& state) {
  TestEngine t{{}, false};
  t.engine->registry().add<Idle>();
  t.write_scenes({{"Big", big_scene(15, 10)}});
  t.start("Big");  // the first load parses the file; later loads (round reloads) reuse the parse
  for (auto _ : state) {
    Status s = t.engine->scenes().load_now("Big");
    if (!s) state.SkipWithError(s.message().c_str());
  }
  state.counters["objects"] = static_cast<double>(t.engine->scene()->all_objects().size());
}
BENCHMARK(BM_LoadScene150Objects)->Unit(benchmark::kMicrosecond);

void BM_LoadScene150ObjectsParsingEachTime(benchmark::State& state) {
  std::string text = big_scene(15, 10);
  for (auto _ : state) {
    state.PauseTiming();
    TestEngine t{{}, false};
    t.engine->registry().add<Idle>();
    t.write_scenes({{"Big", text}});
    state.ResumeTiming();
    Status s = t.engine->scenes().load_now("Big");
    if (!s) state.SkipWithError(s.message().c_str());
  }
}
BENCHMARK(BM_LoadScene150ObjectsParsingEachTime)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame200Components(benchmark::State& state) {
  TestEngine t{{}, false};
  t.engine->registry().add<Idle>();
  t.write_scenes({{"Big", big_scene(20, 11)}});  // 200 components
  t.start("Big");
  t.run_frames(2);
  for (auto _ : state) t.engine->step(1.0 / 60.0);
  state.counters["components"] = static_cast<double>(t.engine->scene()->ordered_components().size());
}
BENCHMARK(BM_EmptyFrame200Components)->Unit(benchmark::kMicrosecond);

void flush_bench(benchmark::State& state, bool sync) {
  TestEngine t{{}, false};
  PreferenceStore& p = t.engine->prefs();
  p.open(t.dir.path() + "/prefs.json");
  p.set_sync(sync);
  int i = 0;
  for (auto _ : state) {
    // A typical store: a dozen keys, one of them changed since the last flush.
    state.PauseTiming();
    p.set_int("CashDB", ++i);
    for (const char* k : {"Round", "Win", "Lose", "BikeTwoPurcahsed", "PolicyCheckDB", "Sound", "Music"}) p.set_int(k, 1);
    p.set_float("AttackTime", 1.7f);
    p.set_string("Sound Status", "True");
    p.set_string("Music On", "True");
    state.ResumeTiming();
    p.flush();
  }
}
void BM_StoreFlushNoSync(benchmark::State& state) { flush_bench(state, false); }
void BM_StoreFlushWithSync(benchmark::State& state) { flush_bench(state, true); }
BENCHMARK(BM_StoreFlushNoSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFlushWithSync)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl::test

BENCHMARK_MAIN();
