// Animation cost of a fight: two 40-joint fighters stepped through their state machines, their joints
// written and their skinning matrices made (CPU side), per frame; and loading a fighter with its clip
// library. The shipped heroes are measured too when they are present.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "anim/FighterFixture.hpp"
#include "app/Services.hpp"
#include "platform/anim.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/wiring.hpp"

namespace {

namespace fs = std::filesystem;
using namespace kl;

void write_file(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A project folder with the fixture fighter, its clip library and the example controller.
struct Project {
  fs::path root;
  Project() {
    root = fs::temp_directory_path() / ("kickline-bench-anim-" + std::to_string(::getpid()));
    write_file(root / "assets/models/fighter.glb", test::fighter_glb({true, false, 1.0f, 1.0f}));
    write_file(root / "assets/models/moves.glb", test::fighter_glb({false, true, 1.0f, 1.0f}));
    write_file(root / "assets/anim/fighter.json",
               read_file(fs::path(KICKLINE_SOURCE_ROOT) / "tests/fixtures/anim/fighter_controller.json"));
    std::string fighter = R"({"name": "NAME", "position": [X, 0, 0], "children": [{"name": "Model", "components": [
        {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb", "clip_library": ["assets/models/moves.glb"]}},
        {"type": "Animator", "fields": {"controller": "assets/anim/fighter.json"}}]}]})";
    auto make = [&](const char* name, const char* x) {
      std::string s = fighter;
      s.replace(s.find("NAME"), 4, name);
      s.replace(s.find("X"), 1, x);
      return s;
    };
    write_file(root / "assets/scenes/Fight.json", "{\"objects\": [" + make("Player", "-2") + ", " + make("Enemy", "2") + "]}");
    write_file(root / "assets/build.json", R"({"scenes": [{"name": "Fight", "file": "assets/scenes/Fight.json"}]})");
  }
  ~Project() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

struct Fight {
  NativeFileSystem files;
  std::unique_ptr<Engine> engine;
  std::vector<Animator*> animators;
  std::vector<MeshRenderer*> bodies;
  explicit Fight(const Project& p) {
    EngineConfig config;
    config.root = p.root.string();
    config.files = &files;
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    install_services(*engine, true);
    if (!engine->scenes().load_catalogue("assets/build.json").is_ok()) std::abort();
    Status s = engine->scenes().load_now("Fight");
    if (!s.is_ok()) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      std::abort();
    }
    for (const char* f : {"Player/Model", "Enemy/Model"}) {
      SceneObject* o = engine->scene()->find_path(f);
      animators.push_back(o->get_component<Animator>());
      bodies.push_back(o->find_child("Body")->get_component<MeshRenderer>());
    }
  }
};

// One frame of animation for both fighters: the player walks, the enemy punches over and over (its
// punch fades back to idle and starts again, so it blends part of the time).
void BM_AnimateAndSkinTwoFighters(benchmark::State& state) {
  Project project;
  Fight fight(project);
  auto* system = fight.engine->system<AnimationSystem>();
  fight.animators[0]->set_int("AnimNum", 9);
  fight.animators[1]->set_int("AnimNum", 7);
  std::vector<Mat4> joints;
  for (int i = 0; i < 30; ++i) system->animate(*fight.engine, 1.0f / 60.0f);
  std::size_t joint_count = 0;
  for (auto _ : state) {
    system->animate(*fight.engine, 1.0f / 60.0f);
    for (MeshRenderer* body : fight.bodies) {
      compute_skin_matrices(*body, joints);
      joint_count += joints.size();
      benchmark::DoNotOptimize(joints.data());
    }
  }
  state.counters["joints_per_frame"] = static_cast<double>(joint_count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimateAndSkinTwoFighters)->Unit(benchmark::kMicrosecond);

// Reading and converting the two files, then building the fighter in a scene (joint objects,
// renderers, clips bound by joint name), as a scene load does.
void load_fighter(benchmark::State& state, const fs::path& root, const std::string& hero, const std::string& library) {
  NativeFileSystem files;
  EngineConfig config;
  config.root = root.string();
  config.files = &files;
  Engine engine(config);
  engine.log().set_quiet(true);
  install_services(engine, true);
  for (auto _ : state) {
    AssetStore store(files, root.string());
    store.register_loader(ModelAsset::kKind, &ModelAsset::load);
    auto model = store.load<ModelAsset>(hero);
    auto clips = store.load<ModelAsset>(library);
    if (!model || !clips) std::abort();
    Scene scene(engine, "Bench", -1);
    SceneObject& o = scene.create_object("Model");
    auto* sm = o.add_component<SkinnedModel>();
    sm->model = *model;
    sm->clip_library = {*clips};
    if (!sm->build().is_ok()) std::abort();
    benchmark::DoNotOptimize(sm->node_count());
  }
}

void BM_LoadFixtureFighterWithClipLibrary(benchmark::State& state) {
  Project project;
  load_fighter(state, project.root, "assets/models/fighter.glb", "assets/models/moves.glb");
}
BENCHMARK(BM_LoadFixtureFighterWithClipLibrary)->Unit(benchmark::kMillisecond);

void BM_LoadShippedHeroWithFightClips(benchmark::State& state) {
  fs::path root = KICKLINE_SOURCE_ROOT;
  if (!fs::exists(root / "assets/models/heroes/takio.glb")) {
    state.SkipWithError("assets/models/heroes/takio.glb is not there yet");
    return;
  }
  load_fighter(state, root, "assets/models/heroes/takio.glb", "assets/models/clips/fighter_moves.glb");
}
BENCHMARK(BM_LoadShippedHeroWithFightClips)->Unit(benchmark::kMillisecond);

// Every model and clip library of the first ladder fight, read and imported afresh: the two heroes,
// the fight clips, the dojo and the three effects (what a fight scene's first load reads of 3D art).
void BM_LoadFightSceneModelsAndClips(benchmark::State& state) {
  const fs::path root = KICKLINE_SOURCE_ROOT;
  const char* files[] = {"assets/models/heroes/takio.glb",    "assets/models/heroes/karia.glb",
                         "assets/models/clips/fighter_moves.glb", "assets/models/arenas/dojo.glb",
                         "assets/models/effects/hit_spark.glb", "assets/models/effects/block_flash.glb",
                         "assets/models/effects/smoke.glb"};
  NativeFileSystem native;
  for (auto _ : state) {
    AssetStore store(native, root.string());
    store.register_loader(ModelAsset::kKind, &ModelAsset::load);
    for (const char* f : files) {
      auto model = store.load<ModelAsset>(f);
      if (!model) return state.SkipWithError(model.message().c_str());
      benchmark::DoNotOptimize(model->get());
    }
  }
}
BENCHMARK(BM_LoadFightSceneModelsAndClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
