#pragma once
// The base of every component: the callbacks the engine calls and the routines it runs.
//
// Order of one frame: input, physics steps (on_physics_step, then contacts: on_trigger_enter,
// on_collision_enter), on_start of newly enabled components, on_update, routines, animation,
// on_late_update, drawing with on_gui, then a scene load asked for during the frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Contact.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Routine.hpp"

namespace kl {

class ComponentType;
class Engine;
class SceneObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  // Enabling sends on_enable (and on_start before the next frame step, once); disabling sends on_disable.
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool is_active_and_enabled() const;

  // Starts a routine now: it runs until its first wait, then resumes in later frames. It stops when
  // the object is hidden or destroyed.
  void start_routine(Routine routine);
  // Stops every routine of this component.
  void stop_all_routines();

  // --- callbacks, all optional ---
  // Once, when the object first becomes active (at scene load for active objects).
  virtual void on_created() {}
  // Each time the component becomes enabled on an active object.
  virtual void on_enable() {}
  // Once, before the first frame step after the component was first enabled.
  virtual void on_start() {}
  // Every frame. (These three note when they are the do-nothing ones, as on_gui does: the engine
  // then stops calling them.)
  virtual void on_update() { idle_ |= kIdleUpdate; }
  // Every physics step of 0.02 scaled seconds.
  virtual void on_physics_step() { idle_ |= kIdlePhysicsStep; }
  // Every frame after animation (camera follow).
  virtual void on_late_update() { idle_ |= kIdleLateUpdate; }
  // Every GUI pass; the GUI matrix is the identity when it begins. (This one, which draws nothing,
  // notes so: the engine then leaves the component out of later GUI passes.)
  virtual void on_gui() { draws_no_gui_ = true; }
  // A trigger collider started to overlap (one call per overlap start).
  virtual void on_trigger_enter(const Contact&) {}
  // A solid collision started.
  virtual void on_collision_enter(const Contact&) {}
  // Each time the component stops being enabled on an active object.
  virtual void on_disable() {}
  // Once, before the component is freed.
  virtual void on_destroy() {}
  // Loading: the scene file's values are in and no callback has run yet. A type registered with
  // builds_children() (a model making its joint objects) runs this before any other component's
  // fields are read, so that those fields can point at the objects it makes.
  virtual Status after_fields_loaded() { return {}; }

  // Whether on_start has run (frame steps and contacts wait for it).
  bool has_started() const { return lifecycle_.started; }
  // Its type keeps the GUI pass that draws nothing, as the engine found out at its first pass.
  bool draws_no_gui() const { return draws_no_gui_; }
  // Which of on_update, on_physics_step and on_late_update its type leaves empty, as found out at
  // their first calls (bits below).
  static constexpr std::uint8_t kIdleUpdate = 1, kIdlePhysicsStep = 2, kIdleLateUpdate = 4;
  std::uint8_t idle_callbacks() const { return idle_; }
  // Expires when the component is freed; references watch it.
  std::weak_ptr<const void> life_token() const { return life_; }

 private:
  friend class EngineAccess;  // binding and the lifecycle flags belong to the engine
  // Which callbacks the engine has sent so far.
  struct Lifecycle {
    bool created_called = false;
    bool started = false;
    bool start_pending = false;
    bool enable_sent = false;  // on_enable was the last of enable/disable sent
    bool destroyed = false;
  };

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool draws_no_gui_ = false;
  std::uint8_t idle_ = 0;
  Lifecycle lifecycle_;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace kl
