#pragma once
// The renderer as a frame service. In the draw step it turns the scene into a RenderFrame and
// empties the GUI draw list, which the GUI passes then fill; the runner presents both after the
// frame. Headless it keeps the lists and the debug lines but builds and draws nothing.
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/render/DrawList2D.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderFrame.hpp"

namespace kl {

class Camera;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem() : lists_{&gui_} {}
  const char* name() const override { return "render"; }
  void draw_scene(Engine& engine) override;

  // The 2D list the GUIs fill each frame (screen pixels, drawing order); drawn over the scene.
  // It is emptied at the start of each frame's draw step.
  DrawList2D& gui_draw_list() { return gui_; }
  const DrawList2D& gui_draw_list() const { return gui_; }
  // Another service's own 2D list, drawn after gui_draw_list() each frame (the GUI service keeps
  // one); it must stay complete from the end of a step until the next step's GUI frame begins.
  void add_overlay(const DrawList2D* list);
  // gui_draw_list() and the overlays, in drawing order.
  const std::vector<const DrawList2D*>& lists() const { return lists_; }

  // A world-space line for the debug overlay, drawn in the frame that asks for it (before its draw step).
  void debug_line(Vec3 from, Vec3 to, Vec4 color);
  // The overlay is off unless asked for (F3 in the window, or --debug-overlay).
  void set_debug_overlay(bool on) { debug_overlay_ = on; }
  bool debug_overlay() const { return debug_overlay_; }
  // The lines asked for in the last frame that was drawn, overlay on or off.
  const std::vector<DebugLine>& debug_lines() const { return last_lines_; }

  // The camera that screen-point tests use (see Camera::main); null without one.
  Camera* main_camera(Engine& engine) const;

  // The GPU side: set by the window runner once its context exists.
  void set_backend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  // Build frames even without a backend yet: a window run's first step can come before its
  // context does (headless, nothing is built).
  void set_building_frames(bool on) { building_ = on; }
  RenderBackend* backend() const { return backend_.get(); }
  // Draws this frame's scene and GUI list with the backend (nothing without one).
  void present();
  // The frame built in the last draw step (empty headless).
  const RenderFrame& frame() const { return frame_; }

 private:
  DrawList2D gui_;
  std::vector<const DrawList2D*> lists_;  // gui_ first, then the overlays
  std::vector<DebugLine> pending_lines_;
  std::vector<DebugLine> last_lines_;
  bool debug_overlay_ = false;
  bool building_ = false;
  std::unique_ptr<RenderBackend> backend_;
  RenderFrame frame_;
};

}  // namespace kl
