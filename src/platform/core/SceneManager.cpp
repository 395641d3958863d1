/*
 * Carries out scene changes, either at once through load_now and load_file_now or at the frame's
 * end from requests left by load and load_in_background. Both ways meet in switch_to, which builds
 * the new scene completely before it touches the old one, so a fault in a scene file leaves the
 * current scene running. Requests hold a catalogue index that was checked when they were made, and
 * end_of_frame acts on one only when ready() agrees.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/EngineAccess.hpp"
#include "platform/core/FileSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneLoader.hpp"

namespace kl {

namespace {
// A background load spreads its work over this many frames before the switch.
constexpr int kBackgroundFrames = 4;
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

Status SceneManager::load_catalogue(const std::string& path) {
  // Read fresh, not from the parse cache: the catalogue is read once per run (tests rewrite it).
  auto text = engine_.assets().read_text(path);
  if (!text) return text.error();
  auto json = parse_json(*text, path);
  if (!json) return json.error();
  auto cat = SceneCatalogue::from_json(*json, path);
  if (!cat) return cat.error();
  // Every scene file is there at start: a missing one would stop the game mid-play when reached.
  for (int i = 0; i < cat->size(); ++i) {
    const SceneEntry* e = cat->at(i);
    if (engine_.files().kind(engine_.assets().absolute(e->file)) != PathKind::regular)
      return Error{path + ": scenes[" + std::to_string(i) + "] '" + e->name + "': field 'file': " + e->file +
                   " is not a readable file"};
  }
  // Assigned only after every check has passed, so on a fault the catalogue held before stays in
  // use.
  catalogue_ = std::move(*cat);
  return {};
}

void SceneManager::load(std::string_view name) {
  int index = catalogue_.index_of(name);
  if (index < 0) {
    engine_.log().error("cannot load scene '" + std::string(name) + "': not in the scene catalogue");
    return;
  }
  pending_index_ = index;
}

void SceneManager::load(int build_index) {
  if (!catalogue_.at(build_index)) {
    engine_.log().error("cannot load scene at build index " + std::to_string(build_index) +
                        ": the scene catalogue has " + std::to_string(catalogue_.size()) + " scenes");
    return;
  }
  pending_index_ = build_index;
}

std::shared_ptr<const BackgroundLoad> SceneManager::load_in_background(int build_index) {
  auto record = std::make_shared<BackgroundLoad>();
  record->build_index = build_index;
  if (!catalogue_.at(build_index)) {
    engine_.log().error("cannot load scene at build index " + std::to_string(build_index) +
                        " in the background: the scene catalogue has " + std::to_string(catalogue_.size()) +
                        " scenes");
    record->failed = true;
    return record;
  }
  // One background load is followed at a time: a new one takes the place of the last and counts
  // its frames from zero.
  background_ = record;
  background_frames_ = 0;
  return record;
}

int SceneManager::current_index() const { return current_ ? current_->build_index() : -1; }

std::string SceneManager::current_name() const { return current_ ? current_->name() : std::string(); }

Status SceneManager::switch_to(int build_index, const std::string& file, const std::string& name) {
  SceneLoader loader(engine_);
  auto next = loader.load_scene(file, name, build_index, &overrides_);
  if (!next) return next.error();
  // The old scene is still whole and current here, and listeners hear of its unloading before
  // teardown empties it.
  EngineAccess::before_scene_switch(engine_);
  if (current_) {
    EngineAccess::notify_scene_unloading(engine_, *current_);
    current_->teardown();
    current_.reset();
  }
  // Made current before go_live, so code that runs as the scene comes to life already gets the new
  // scene from current().
  current_ = std::move(*next);
  engine_.trace().emit("scene", {{"name", name}, {"index", build_index}});
  current_->go_live();
  EngineAccess::notify_scene_loaded(engine_, *current_);
  return {};
}

Status SceneManager::load_now(int build_index) {
  const SceneEntry* e = catalogue_.at(build_index);
  if (!e)
    return Error{"no scene at build index " + std::to_string(build_index) + " (the catalogue has " +
                 std::to_string(catalogue_.size()) + ")"};
  return switch_to(build_index, e->file, e->name);
}

Status SceneManager::load_now(std::string_view name) {
  int index = catalogue_.index_of(name);
  if (index < 0) return Error{"no scene named '" + std::string(name) + "' in the scene catalogue"};
  return load_now(index);
}

Status SceneManager::load_file_now(const std::string& file, const std::string& name) {
  return switch_to(-1, file, name);
}

// With no check set, or an index the catalogue lacks, the answer is true: the load then goes ahead
// and load_now returns the error instead of waiting forever.
bool SceneManager::ready(int build_index) const {
  const SceneEntry* e = catalogue_.at(build_index);
  return !ready_check_ || !e || ready_check_(e->file);
}

Status SceneManager::end_of_frame() {
  // A plain load that is waiting holds the background load still, and drops it once it goes ahead.
  if (background_ && !pending_index_) {
    ++background_frames_;
    // With 4 frames the steps are 0.225, 0.45, 0.675 and 0.9; the cap then holds 0.9 for as long
    // as the scene is not ready.
    background_->progress = std::min(0.9f, static_cast<float>(background_frames_) / kBackgroundFrames * 0.9f);
    if (background_frames_ >= kBackgroundFrames && ready(background_->build_index)) {
      // Cleared before the load, because a scene going live may ask for another load and that
      // request must survive. The local pointer keeps the record for the result below.
      auto record = background_;
      background_.reset();
      Status s = load_now(record->build_index);
      record->progress = 1.0f;
      record->done = s.is_ok();
      record->failed = !s.is_ok();
      return s;
    }
  }
  if (pending_index_ && ready(*pending_index_)) {
    int index = *pending_index_;
    pending_index_.reset();
    background_.reset();
    return load_now(index);
  }
  return {};
}

void SceneManager::unload() {
  if (!current_) return;
  EngineAccess::notify_scene_unloading(engine_, *current_);
  current_->teardown();
  current_.reset();
}

}  // namespace kl
