#pragma once
// A service that takes part in the frame (physics, animation, tweens, audio, drawing, GUI).
// The engine calls each hook in frame order; a service overrides the hooks it needs.
#include <string>

namespace kl {

class Component;
class Engine;
class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Service name, for lookups and messages.
  virtual const char* name() const = 0;
  // Step 1, after input: per-frame input work (axes, touch buttons).
  virtual void after_input(Engine&) {}
  // Step 2, in each physics step after on_physics_step callbacks: move bodies, find contacts.
  virtual void physics_step(Engine&, float dt) { (void)dt; }
  // Step 6: state machines, clips, poses, tweens.
  virtual void animate(Engine&, float dt) { (void)dt; }
  // Step 8: draw the 3D scene (before GUI passes).
  virtual void draw_scene(Engine&) {}
  // Around each component's GUI pass (the GUI resets its matrix here).
  virtual void begin_gui_frame(Engine&) {}
  virtual void begin_gui_pass(Engine&, Component&) {}
  virtual void end_gui_frame(Engine&) {}
  // After every GUI pass: the panel UI.
  virtual void draw_panels(Engine&) {}
  // End of the frame, after drawing, before a scene load.
  virtual void end_frame(Engine&) {}
  // A scene was brought to life / is about to be torn down.
  virtual void scene_loaded(Engine&, Scene&) {}
  virtual void scene_unloading(Engine&, Scene&) {}
};

}  // namespace kl
