/*
 * Links a component to its object's scene and engine, so these calls need a component already
 * bound to an object.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the scene is told, so code run by that notice already sees the new state.
  enabled_ = enabled;
  object_->scene().on_component_enabled_changed(*this, enabled);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !lifecycle_.destroyed && object_->active_in_hierarchy();
}

void Component::start_routine(Routine routine) {
  if (!object_->active_in_hierarchy() || lifecycle_.destroyed) {
    engine().log().warning("routine not started: object '" + object_->path() + "' is inactive");
    return;
  }
  const GameTime& t = engine().time();
  // Between frames the counter has already moved on: after frame 7 it reads 8, so the routine is
  // stamped 7.
  std::int64_t frame = engine().in_frame() ? t.frame : t.frame - 1;
  object_->scene().routines().start(*this, std::move(routine), t.time, t.unscaled_time, frame);
}

void Component::stop_all_routines() { object_->scene().routines().stop(*this); }

}  // namespace kl
