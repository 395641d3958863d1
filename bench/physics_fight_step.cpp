// One physics step of a fight: two movers, eight limb triggers on posed joints, an arena of ten boxes
// (tests/fixtures/physics/fight.json). The limbs are posed before each step as the animation would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Services.hpp"
#include "physics/FightPose.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics.hpp"
#include "platform/wiring.hpp"

namespace {

struct Fight {
  kl::NativeFileSystem files;
  std::unique_ptr<kl::Engine> engine;
  Fight() {
    kl::EngineConfig config;
    config.root = KICKLINE_SOURCE_ROOT;
    config.files = &files;
    engine = std::make_unique<kl::Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    kl::install_services(*engine, true);
    if (!engine->scenes().load_file_now("tests/fixtures/physics/fight.json", "Fight").is_ok()) std::abort();
    (void)engine->step(0.02);  // everything starts
  }
  kl::PhysicsWorld& world() { return *kl::PhysicsWorld::of(*engine); }
};

// Pose the limbs, then one physics step: placements, contacts, callbacks.
void BM_FightPhysicsStep(benchmark::State& state) {
  Fight f;
  kl::test::FightPose pose(*f.engine->scene());
  int i = 0;
  for (auto _ : state) {
    pose.apply(static_cast<float>(i % 100) * 0.02f);
    f.world().physics_step(*f.engine, 0.02f);
    ++i;
  }
}
BENCHMARK(BM_FightPhysicsStep);

// The posing alone, to read the step's own share.
void BM_FightPoseOnly(benchmark::State& state) {
  Fight f;
  kl::test::FightPose pose(*f.engine->scene());
  int i = 0;
  for (auto _ : state) {
    pose.apply(static_cast<float>(i % 100) * 0.02f);
    benchmark::ClobberMemory();
    ++i;
  }
}
BENCHMARK(BM_FightPoseOnly);

// A frame's mover work: both fighters walk (toward and away from each other in turn).
void BM_FightTwoMoves(benchmark::State& state) {
  Fight f;
  auto* player = f.engine->scene()->find_path("Player")->get_component<kl::CapsuleMover>();
  auto* enemy = f.engine->scene()->find_path("Enemy")->get_component<kl::CapsuleMover>();
  int i = 0;
  for (auto _ : state) {
    float dir = (i / 30) % 2 ? -1.0f : 1.0f;
    player->move(kl::Vec3(0.06f * dir, -0.16f, 0.0f));
    enemy->move(kl::Vec3(-0.06f * dir, -0.16f, 0.0f));
    ++i;
  }
}
BENCHMARK(BM_FightTwoMoves);

}  // namespace

BENCHMARK_MAIN();
