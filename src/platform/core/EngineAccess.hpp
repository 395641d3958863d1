#pragma once
// The engine's own way into components, objects and itself: binding a component to its object, the
// lifecycle flags behind the callbacks, building and tearing down the hierarchy, scene switches.
// None of it is the game's business, so it lives here and not in the classes' public parts.
#include "platform/EngineInternal.hpp"

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

class EngineAccess {
 public:
  // --- components ---
  static void bind(Component& c, SceneObject& object, const ComponentType& type) {
    c.object_ = &object;
    c.type_ = &type;
  }
  // The enabled flag as a scene file gives it, before any callback (no on_enable/on_disable).
  static void set_enabled_flag(Component& c, bool enabled) { c.enabled_ = enabled; }
  // Which callbacks the component has had.
  static Component::Lifecycle& lifecycle(Component& c) { return c.lifecycle_; }

  // --- objects ---
  static void attach_component(SceneObject& o, std::unique_ptr<Component> c) { o.attach_component(std::move(c)); }
  static void mark_destroyed(SceneObject& o) { o.mark_destroyed(); }
  static void detach_from_parent(SceneObject& o) { o.detach_from_parent(); }
  static void refresh_active_state(SceneObject& o) { o.refresh_active_state(); }
  // Callbacks flow to an object once its scene has brought it to life.
  static bool is_live(const SceneObject& o) { return o.is_live(); }
  static void set_live(SceneObject& o, bool live) { o.set_live(live); }

  // --- the engine (from the scene manager) ---
  static void before_scene_switch(Engine& e) { e.before_scene_switch(); }
  static void notify_scene_loaded(Engine& e, Scene& s) { e.notify_scene_loaded(s); }
  static void notify_scene_unloading(Engine& e, Scene& s) { e.notify_scene_unloading(s); }
};

}  // namespace kl
