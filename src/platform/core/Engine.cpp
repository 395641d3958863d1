#include "platform/core/Engine.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/FileSystem.hpp"
#include "platform/core/ObjectTemplate.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

Engine::Engine(const EngineConfig& config)
    : files_(*config.files),
      log_(trace_),
      random_(config.seed),
      prefs_(trace_, log_, *config.files),
      assets_(*config.files, config.root),
      scenes_(*this),
      screen_width_(config.screen_width),
      screen_height_(config.screen_height) {
  // Object templates are checked when first loaded: a dry-run instance in a scratch scene.
  assets_.register_loader(ObjectTemplate::kKind, [this](const std::string& path, AssetStore& store)
                                                     -> Result<std::shared_ptr<Asset>> {
    auto json = store.load_json(path);
    if (!json) return json.error();
    const Json& doc = **json;
    if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
      return Error{path + ": expected {\"object\": {...}}"};
    auto tmpl = std::make_shared<ObjectTemplate>(std::make_shared<const Json>(doc["object"]));
    tmpl->set_path(path);
    Scene scratch(*this, "template check", -1);
    SceneLoader loader(*this);
    auto made = loader.instantiate_template(scratch, *tmpl, nullptr);
    if (!made) return made.error();
    return std::shared_ptr<Asset>(tmpl);
  });
}

Engine::~Engine() {
  scenes_.unload();
  systems_.clear();
  system_cache_.clear();
}

void Engine::set_screen_size(int w, int h) {
  screen_width_ = w > 0 ? w : 1;
  screen_height_ = h > 0 ? h : 1;
}

void Engine::add_system(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  system_cache_.clear();
}

void Engine::request_quit() {
  if (quit_requested_) return;
  quit_requested_ = true;
  trace_.emit("quit");
}

void Engine::shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  prefs_.flush();
}

void Engine::on_focus_lost() { prefs_.flush(); }

void Engine::before_scene_switch() {
  // A crash never costs more than the writes of the scene in progress.
  prefs_.flush();
  // A pause belongs to the scene that shows it: every scene starts with time running.
  time_.time_scale = 1.0f;
}

void Engine::notify_scene_loaded(Scene& s) {
  for (auto& sys : systems_) sys->scene_loaded(*this, s);
}

void Engine::notify_scene_unloading(Scene& s) {
  for (auto& sys : systems_) sys->scene_unloading(*this, s);
}

void Engine::run_physics(float scaled_dt) {
  Scene* scene = scenes_.current();
  physics_accumulator_ += scaled_dt;
  const double step = GameTime::physics_step;
  while (physics_accumulator_ + 1e-9 >= step) {
    physics_accumulator_ -= step;
    time_.in_physics_step = true;
    float saved = time_.delta_time;
    time_.delta_time = GameTime::physics_step;
    if (scene) {
      // A copy, as a step may add objects; kept between frames (no allocation each step).
      const std::vector<Component*>& ordered = scene->ordered_components();
      physics_order_.assign(ordered.begin(), ordered.end());
      for (Component* c : physics_order_)
        if (!(c->idle_callbacks() & Component::kIdlePhysicsStep) && c->has_started() && c->is_active_and_enabled())
          c->on_physics_step();
    }
    for (auto& sys : systems_) sys->physics_step(*this, GameTime::physics_step);
    time_.delta_time = saved;
    time_.in_physics_step = false;
    scene = scenes_.current();
  }
  if (physics_accumulator_ < 0.0) physics_accumulator_ = 0.0;
}

void Engine::run_gui() {
  Scene* scene = scenes_.current();
  for (auto& sys : systems_) sys->begin_gui_frame(*this);
  if (scene) {
    // A copy: a pass may add objects. Kept between frames, so that it is no allocation each frame.
    const std::vector<Component*>& ordered = scene->ordered_components();
    gui_order_.assign(ordered.begin(), ordered.end());
    // Components that draw nothing get no pass, except that the frame ends in the state a pass of
    // the last of them would have left.
    Component* last_skipped = nullptr;
    for (Component* c : gui_order_) {
      if (!c->has_started() || !c->is_active_and_enabled()) continue;
      if (c->draws_no_gui()) {
        last_skipped = c;
        continue;
      }
      last_skipped = nullptr;
      for (auto& sys : systems_) sys->begin_gui_pass(*this, *c);
      c->on_gui();
    }
    if (last_skipped)
      for (auto& sys : systems_) sys->begin_gui_pass(*this, *last_skipped);
  }
  for (auto& sys : systems_) sys->end_gui_frame(*this);
  for (auto& sys : systems_) sys->draw_panels(*this);
}

Status Engine::step(double frame_time) {
  if (frame_time < 0.0) frame_time = 0.0;
  in_frame_ = true;
  time_.unscaled_delta_time = static_cast<float>(frame_time);
  time_.delta_time = static_cast<float>(frame_time * time_.time_scale);
  trace_.set_frame(time_.frame, frame_start_override_ >= 0.0 ? frame_start_override_ : time_.unscaled_time);
  frame_start_override_ = -1.0;

  // 1. Input.
  input_.begin_frame(time_.unscaled_delta_time);
  for (auto& sys : systems_) sys->after_input(*this);

  // 2. Physics steps.
  run_physics(time_.delta_time);

  Scene* scene = scenes_.current();
  if (scene) {
    // 3. Start.
    scene->run_pending_starts();
    // 4. Frame step (over a kept copy, like the physics steps).
    const std::vector<Component*>& ordered = scene->ordered_components();
    update_order_.assign(ordered.begin(), ordered.end());
    for (Component* c : update_order_)
      if (!(c->idle_callbacks() & Component::kIdleUpdate) && c->has_started() && c->is_active_and_enabled())
        c->on_update();
    // 5. Routines.
    scene->routines().resume_ready(time_.time, time_.unscaled_time, time_.frame);
  }
  // 6. Animation and tweens.
  for (auto& sys : systems_) sys->animate(*this, time_.delta_time);
  // 7. After-animation step.
  if (scene) {
    const std::vector<Component*>& ordered = scene->ordered_components();
    update_order_.assign(ordered.begin(), ordered.end());
    for (Component* c : update_order_)
      if (!(c->idle_callbacks() & Component::kIdleLateUpdate) && c->has_started() && c->is_active_and_enabled())
        c->on_late_update();
  }
  // 8. Draw: the scene, the GUI passes, the panels.
  for (auto& sys : systems_) sys->draw_scene(*this);
  run_gui();
  for (auto& sys : systems_) sys->end_frame(*this);
  if (scene) scene->flush_destroyed(time_.time + time_.delta_time);

  // Advance the clocks for the next frame.
  time_.time += time_.delta_time;
  time_.unscaled_time += frame_time;
  ++time_.frame;
  in_frame_ = false;

  // 9. Scene load.
  return scenes_.end_of_frame();
}

}  // namespace kl
