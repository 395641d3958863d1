#pragma once
// What the fuzz targets share: the bytes as text, and a headless engine on the real project whose
// file access serves some paths from memory (the mutated file, a catalogue naming it).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/GameComponents.hpp"
#include "app/Services.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"

namespace kl::fuzz {

inline std::string text_of(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The project's own files, with some replaced by text held in memory.
class OverlayFileSystem : public NativeFileSystem {
 public:
  std::map<std::string, std::string> files;  // absolute path -> contents
  Result<std::vector<std::uint8_t>> read_file(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return NativeFileSystem::read_file(path);
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
  }
  PathKind kind(const std::string& path) override {
    return files.count(path) ? PathKind::regular : NativeFileSystem::kind(path);
  }
  Status write_file_atomic(const std::string&, const std::string&, bool) override { return {}; }
};

// A fresh headless engine for one input (the asset store caches by path, so none is reused).
struct FuzzEngine {
  OverlayFileSystem files;
  std::unique_ptr<Engine> engine;

  FuzzEngine() {
    EngineConfig config;
    config.root = KICKLINE_SOURCE_ROOT;
    config.files = &files;
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    register_game_components(engine->registry());
    install_services(*engine, true);
  }
  void serve(const std::string& project_path, std::string text) {
    files.files[engine->assets().absolute(project_path)] = std::move(text);
  }
  // Loads `scene_file` as the only scene of the catalogue and plays a few frames of it.
  void load_and_play(const std::string& scene_file, int frames) {
    serve("assets/build.json", "{\"scenes\": [{\"name\": \"Fuzz\", \"file\": \"" + scene_file + "\"}]}");
    if (!engine->scenes().load_catalogue("assets/build.json")) return;
    if (!engine->scenes().load_now("Fuzz")) return;
    for (int i = 0; i < frames; ++i)
      if (!engine->step(1.0 / 60.0)) return;
  }
};

}  // namespace kl::fuzz
