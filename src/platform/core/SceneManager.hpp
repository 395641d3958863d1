#pragma once
// Scene flow: the catalogue, loads by name or build index (at the end of the frame), background
// loads with progress, and what the current scene is.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldOverride.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/SceneCatalogue.hpp"

namespace kl {

class Engine;
class Scene;

// A background load: progress from 0 to 1, done when the new scene has replaced the old.
struct BackgroundLoad {
  int build_index = -1;
  float progress = 0.0f;
  bool done = false;
  bool failed = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Reads the catalogue (assets/build.json).
  Status load_catalogue(const std::string& path);
  void set_catalogue(SceneCatalogue c) { catalogue_ = std::move(c); }
  const SceneCatalogue& catalogue() const { return catalogue_; }

  // Ask for a load; it happens at the end of this frame (the last request of a frame wins).
  // A name or index the catalogue lacks is logged as an error and the current scene goes on.
  void load(std::string_view name);
  void load(int build_index);
  // Load over the next frames: the returned record shows progress and is done after the switch.
  std::shared_ptr<const BackgroundLoad> load_in_background(int build_index);

  // The current scene (null before the first load).
  Scene* current() const { return current_.get(); }
  int current_index() const;
  std::string current_name() const;

  // Loads and starts a scene now (start-up, tests). On a fault the current scene is kept.
  Status load_now(int build_index);
  Status load_now(std::string_view name);
  // A scene file outside the catalogue (tests): build index -1.
  Status load_file_now(const std::string& file, const std::string& name);

  // --set values, applied at every load of a scene with the object.
  void set_overrides(std::vector<FieldOverride> o) { overrides_ = std::move(o); }
  const std::vector<FieldOverride>& overrides() const { return overrides_; }

  // Whether a scene file's data is at hand (the browser build fetches it in packs). A load of a
  // scene that is not ready waits, frame after frame, with the old scene running; a background
  // load's progress holds below 1 meanwhile. Unset: always ready.
  void set_ready_check(std::function<bool(const std::string& file)> check) { ready_check_ = std::move(check); }

  // Engine: advance a background load and perform a load asked for in this frame.
  // Returns a fault in a scene file (the caller decides whether it is fatal).
  Status end_of_frame();
  bool has_pending_load() const { return pending_index_.has_value() || background_ != nullptr; }
  // Unloads the current scene (shutdown).
  void unload();

 private:
  Status switch_to(int build_index, const std::string& file, const std::string& name);
  bool ready(int build_index) const;
  Engine& engine_;
  SceneCatalogue catalogue_;
  std::unique_ptr<Scene> current_;
  std::optional<int> pending_index_;
  std::shared_ptr<BackgroundLoad> background_;
  int background_frames_ = 0;
  std::vector<FieldOverride> overrides_;
  std::function<bool(const std::string& file)> ready_check_;
};

}  // namespace kl
