#pragma once
// A real engine for tests: files under a fresh temporary project root, the store in memory, a trace
// kept in memory, headless services. Scenes are written as files and loaded through the real loader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Services.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/wiring.hpp"

namespace kl::test {

// A folder under the system temp dir, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kickline-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    path_ = made ? made : tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  // Writes `text` to a path relative to the folder, making folders as needed.
  void write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string read(const std::string& relative) const {
    std::ifstream f(std::filesystem::path(path_) / relative, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};

// One trace event as tests read it.
struct TraceEvent {
  std::string event;
  nlohmann::ordered_json fields;
  std::int64_t frame;
};

class TestEngine {
 public:
  // `root`: the project root (default: a fresh temp dir). `with_services`: install headless services.
  explicit TestEngine(std::string root = {}, bool with_services = true, int width = 1280, int height = 800) {
    if (root.empty()) root = dir.path();
    root_ = root;
    EngineConfig config;
    config.root = root_;
    config.files = &files;
    config.screen_width = width;
    config.screen_height = height;
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    engine->trace().add_listener([this](const std::string& e, const nlohmann::ordered_json& f) {
      events.push_back(TraceEvent{e, f, engine ? engine->time().frame : 0});
    });
    if (with_services) install_services(*engine, true);
  }

  // Writes a scene file and a catalogue listing the given scenes (name -> file text), in order.
  void write_scenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string cat = "{\"scenes\": [";
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      std::string file = "assets/scenes/" + scenes[i].first + ".json";
      dir.write(file, scenes[i].second);
      cat += (i ? ", " : "") + std::string("{\"name\": \"") + scenes[i].first + "\", \"file\": \"" + file + "\"}";
    }
    cat += "]}";
    dir.write("assets/build.json", cat);
    Status s = engine->scenes().load_catalogue("assets/build.json");
    EXPECT_TRUE(s.is_ok()) << s.message();
  }

  // Loads a catalogue scene now; fails the test on a load error.
  void start(const std::string& name) {
    Status s = engine->scenes().load_now(name);
    ASSERT_TRUE(s.is_ok()) << s.message();
  }

  // Runs n frames of 1/60 s.
  void run_frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      Status s = engine->step(dt);
      ASSERT_TRUE(s.is_ok()) << s.message();
    }
  }

  SceneObject* find(const std::string& path) const { return engine->scene() ? engine->scene()->find_path(path) : nullptr; }

  // Events of one kind, in order.
  std::vector<TraceEvent> events_of(const std::string& kind) const {
    std::vector<TraceEvent> out;
    for (auto& e : events)
      if (e.event == kind) out.push_back(e);
    return out;
  }

  TempDir dir;
  NativeFileSystem files;
  std::unique_ptr<Engine> engine;
  std::vector<TraceEvent> events;

 private:
  std::string root_;
};

}  // namespace kl::test
