#pragma once
// The GUI service's part of the frame. It owns the immediate-mode GUI, the panel UI, the fonts and the
// 2D draw list that they fill:
//   begin_gui_frame  the list and the record start empty; the on-screen touch controls are drawn first
//   begin_gui_pass   each component's pass starts with the identity matrix and no groups
//   draw_panels      the panel UI takes its clicks and draws over the passes; glyph pages upload
//   end_frame        one line of the per-frame dump, when asked for
// The draw list is complete after draw_panels and stays unchanged until the next frame's
// begin_gui_frame: the renderer draws it over the 3D scene in its end_frame. Headless runs the same
// passes (they hold game logic); the headless game turns painting off, as nobody draws the list.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Math.hpp"
#include "platform/gui/FontLibrary.hpp"
#include "platform/gui/GlyphAtlas.hpp"
#include "platform/gui/Gui.hpp"
#include "platform/gui/GuiFrameRecord.hpp"
#include "platform/gui/GuiPainter.hpp"
#include "platform/gui/PanelUi.hpp"
#include "platform/render/DrawList2D.hpp"

namespace kl {

class GuiSystem : public EngineSystem {
 public:
  explicit GuiSystem(Engine& engine);
  const char* name() const override { return "gui"; }

  // The 2D draw list of the GUI, touch controls and panels of this frame, in drawing order.
  const DrawList2D& draw_list() const { return list_; }
  // A headless run turns painting off: the passes, panels and touch controls run, record and take
  // clicks as before, and the draw list stays empty (glyphs are never rasterised).
  void set_painting(bool on) {
    painter_.set_painting(on);
    gui_.set_painting(on);
  }
  Gui& gui() { return gui_; }
  PanelUi& panels() { return panels_; }
  // Every element drawn in the last frame (what --gui-dump writes).
  const GuiFrameRecord& record() const { return record_; }
  nlohmann::ordered_json dump() const { return record_.to_json(); }
  // Writes one dump line per frame to `out` (--gui-dump-every).
  void write_dump_every_frame(std::unique_ptr<std::ostream> out) { dump_every_ = std::move(out); }
  // The built-in default skin, read once.
  const GuiSkin& default_skin();
  GlyphAtlas& glyphs() { return atlas_; }
  // Where `tap NAME` of an input script lands: the centre of an active panel button or on-screen touch
  // control of that object name.
  std::optional<Vec2> tap_target(const std::string& name);

  void begin_gui_frame(Engine&) override;
  void begin_gui_pass(Engine&, Component& c) override { gui_.begin_pass(&c); }
  void end_gui_frame(Engine&) override { gui_.end_frame(); }
  void draw_panels(Engine&) override;
  void end_frame(Engine&) override;
  void scene_unloading(Engine&, Scene&) override;

 private:
  void draw_touch_controls();
  // Screen-space pictures (ScreenImage) go into the frame's record; the renderer draws them.
  void record_screen_pictures();
  Engine& engine_;
  DrawList2D list_;
  GuiFrameRecord record_;
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  GuiPainter painter_;
  Gui gui_;
  PanelUi panels_;
  std::shared_ptr<const GuiSkin> default_skin_;
  std::unique_ptr<std::ostream> dump_every_;
};

// Registers the panel components and the skin and style loaders, adds the GUI service, and points
// `tap NAME` of input scripts at it.
void install_gui(Engine& engine, bool headless);

}  // namespace kl
