#pragma once
// The engine: every service of the platform and the frame. A backend calls step() once per frame;
// the engine never blocks and never reads a clock of its own.
//
// One frame, in order: input; physics steps of 0.02 scaled seconds; on_start of newly enabled
// components; on_update; routines; animation; on_late_update; drawing and GUI passes; panel UI;
// end-of-frame removals; a scene load asked for during the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetStore.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/DebugLog.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/TypeSlot.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/PreferenceStore.hpp"

namespace kl {

class FileSystem;

struct EngineConfig {
  std::string root;            // project root: assets/ lives below it
  FileSystem* files = nullptr; // the backend's file access (required)
  std::uint64_t seed = 1;      // the random draw's seed
  int screen_width = 1280;     // the screen size GUI layout sees
  int screen_height = 800;
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services ---
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Random& random() { return random_; }
  DebugLog& log() { return log_; }
  Trace& trace() { return trace_; }
  PreferenceStore& prefs() { return prefs_; }
  Input& input() { return input_; }
  ComponentRegistry& registry() { return registry_; }
  AssetStore& assets() { return assets_; }
  SceneManager& scenes() { return scenes_; }
  FileSystem& files() { return files_; }
  // The current scene (null before the first load).
  Scene* scene() const { return scenes_.current(); }

  // Sets the time scale (0 pauses scaled time).
  void set_time_scale(float scale) { time_.time_scale = scale < 0.0f ? 0.0f : scale; }

  // The real screen size in pixels.
  int screen_width() const { return screen_width_; }
  int screen_height() const { return screen_height_; }
  void set_screen_size(int w, int h);

  // Services that take part in the frame (added once at start-up, called in the order added).
  void add_system(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* system() const {
    // Components ask for their service many times a frame: the cast is done once per kind.
    const std::size_t slot = type_slot<T>();
    if (slot >= system_cache_.size()) system_cache_.resize(slot + 1);
    CachedSystem& cached = system_cache_[slot];
    if (!cached.looked_up) {
      cached.looked_up = true;
      for (auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) {
          cached.system = t;
          break;
        }
    }
    return static_cast<T*>(cached.system);
  }

  // Runs one frame of `frame_time` unscaled seconds. Returns a fault of a scene file loaded at the
  // end of the frame (the run stops on it).
  Status step(double frame_time);
  // Set the start time stamp of the coming frame for the trace (the headless runner's exact n / fps).
  void set_frame_start_time(double t) { frame_start_override_ = t; }

  // Whether a frame is being run now (routines started between frames count from the coming one).
  bool in_frame() const { return in_frame_; }

  // Quit: asked by the game or the window; the run ends after this frame.
  void request_quit();
  bool quit_requested() const { return quit_requested_; }
  // Flush the store and say goodbye (called once by the runner).
  void shutdown();
  // Losing focus or being paused by the platform: the store flushes.
  void on_focus_lost();

 private:
  friend class EngineAccess;  // the scene manager tells the services about scene switches
  void before_scene_switch();
  void notify_scene_loaded(Scene& s);
  void notify_scene_unloading(Scene& s);
  void run_physics(float scaled_dt);
  void run_gui();
  FileSystem& files_;
  GameTime time_;
  Trace trace_;
  DebugLog log_;
  Random random_;
  PreferenceStore prefs_;
  Input input_;
  ComponentRegistry registry_;
  AssetStore assets_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // system<T>() answers by kind: at T's slot, the system found (or null).
  struct CachedSystem {
    bool looked_up = false;
    void* system = nullptr;  // the T* found
  };
  mutable std::vector<CachedSystem> system_cache_;
  std::vector<Component*> gui_order_;  // run_gui's copy of the scene's components
  std::vector<Component*> update_order_, physics_order_;  // the same for the frame and physics steps
  double physics_accumulator_ = 0.0;
  int screen_width_;
  int screen_height_;
  bool quit_requested_ = false;
  bool in_frame_ = false;
  bool shut_down_ = false;
  double frame_start_override_ = -1.0;
};

}  // namespace kl
