// One frame of the audio and tween services with a fight's worth of work: sources playing under
// the sound gate and banners tweening.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/Services.hpp"
#include "audio/WavBytes.hpp"
#include "platform/audio.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/backend/openal/OpenAlAudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/tween.hpp"
#include "platform/wiring.hpp"

namespace kl {
namespace {

// A fighter's gate: play again as soon as the source is quiet.
class Gate : public Component {
 public:
  static constexpr const char* kTypeName = "Gate";
  void on_update() override {
    if (!src) src = object().get_component<AudioSource>();
    if (!src->is_playing()) src->play();
    if (engine().time().frame % 7 == 0) src->play_one_shot(src->clip, 0.5f);
  }
  AudioSource* src = nullptr;
};

// A headless engine over a scratch project folder (benchmarks link no test framework).
class BenchEngine {
 public:
  BenchEngine() {
    root_ = std::filesystem::temp_directory_path() / ("kickline-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_);
    EngineConfig config;
    config.root = root_.string();
    config.files = &files_;
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    engine->trace().add_listener([this](const std::string& e, const TraceFields&) { sounds += e == "sound"; });
    install_services(*engine, true);
  }
  ~BenchEngine() {
    engine.reset();
    std::filesystem::remove_all(root_);
  }
  void write(const std::string& rel, const std::string& text) {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void start(const std::string& scene_text) {
    write("assets/scenes/Main.json", scene_text);
    write("assets/build.json", R"({"scenes": [{"name": "Main", "file": "assets/scenes/Main.json"}]})");
    if (!engine->scenes().load_catalogue("assets/build.json") || !engine->scenes().load_now("Main")) std::abort();
  }
  SceneObject* find(const std::string& path) const { return engine->scene()->find_path(path); }
  std::unique_ptr<Engine> engine;
  std::size_t sounds = 0;

 private:
  std::filesystem::path root_;
  NativeFileSystem files_;
};

std::string scene(int sources, int banners) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < sources; ++i)
    s += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
         R"(", "components": [{"type": "AudioSource", "fields": {"clip": "assets/sounds/hit.wav"}}, {"type": "Gate"}]})";
  for (int i = 0; i < banners; ++i) s += R"(,{"name": "B)" + std::to_string(i) + R"("})";
  return s + "]}";
}

void BM_AudioAndTweenFrame(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  const int banners = static_cast<int>(state.range(1));
  BenchEngine t;
  t.engine->registry().add<Gate>();
  t.write("assets/sounds/hit.wav", test::silent_wav(2400));  // 0.3 s
  t.start(scene(sources, banners));
  std::vector<SceneObject*> objects;
  for (int i = 0; i < banners; ++i) objects.push_back(t.find("B" + std::to_string(i)));
  std::int64_t n = 0;
  for (auto _ : state) {
    if (n % 30 == 0)  // a new tween of each kind on every banner twice a second, replacing the last
      for (SceneObject* o : objects) {
        Tween::move_to(*t.engine, o, Vec3(static_cast<float>(n % 60), 3, -10), 1.0f);
        Tween::scale_to(*t.engine, o, Vec3(9, 3, 0.1f), 1.0f);
      }
    benchmark::DoNotOptimize(t.engine->step(1.0 / 60.0));
    ++n;
  }
  state.counters["sounds"] = static_cast<double>(t.sounds);
}
BENCHMARK(BM_AudioAndTweenFrame)->Args({4, 4})->Args({32, 32});

// The empty frame of the same engine, to tell the services' share from the core's.
void BM_EmptyFrame(benchmark::State& state) {
  BenchEngine t;
  t.start(R"({"objects": []})");
  for (auto _ : state) benchmark::DoNotOptimize(t.engine->step(1.0 / 60.0));
}
BENCHMARK(BM_EmptyFrame);

// Decoding a sound file to samples, as the desktop device does when a clip first plays.
void BM_DecodeSound(benchmark::State& state, const char* file) {
  NativeFileSystem native;
  for (auto _ : state) {
    state.PauseTiming();
    AssetStore store(native, KICKLINE_SOURCE_ROOT);
    store.register_loader(AudioClip::kKind, &AudioClip::load);
    auto clip = store.load<AudioClip>(file);
    if (!clip) return state.SkipWithError(clip.message().c_str());
    state.ResumeTiming();
    benchmark::DoNotOptimize((*clip)->samples().size());
  }
}
BENCHMARK_CAPTURE(BM_DecodeSound, menu_music, "assets/sounds/music/menu_loop.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeSound, punch_hurt, "assets/sounds/hits/hurt_punch.ogg")->Unit(benchmark::kMillisecond);

// Starting the menu music on the desktop device (openal-soft's null output): it streams, so only
// its first second is decoded.
void BM_StartMenuMusicOnDevice(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto opened = OpenAlAudioDevice::open();
  if (!opened) return state.SkipWithError(opened.message().c_str());
  NativeFileSystem native;
  auto bytes = native.read_file(std::string(KICKLINE_SOURCE_ROOT) + "/assets/sounds/music/menu_loop.ogg");
  if (!bytes) return state.SkipWithError("no menu music");
  auto clip = AudioClip::from_file_bytes("menu_loop.ogg", *bytes);
  if (!clip) return state.SkipWithError(clip.message().c_str());
  std::shared_ptr<const AudioClip> music = *clip;
  for (auto _ : state) {
    VoiceId v = (*opened)->start(music, 1.0f, true);
    if (!v) return state.SkipWithError("no voice");
    (*opened)->stop(v);
  }
}
BENCHMARK(BM_StartMenuMusicOnDevice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl

BENCHMARK_MAIN();
