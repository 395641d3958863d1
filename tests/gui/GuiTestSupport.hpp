#pragma once
// A real headless engine with the GUI service for GUI tests: a probe component whose GUI pass runs a
// test's lambda, pointer helpers that queue events as a backend would, and the frame's elements.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentType.hpp"
#include "platform/gui.hpp"
#include "platform/input.hpp"
#include "platform/wiring.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {

// Runs `draw` in its GUI pass.
class GuiProbe : public Component {
 public:
  static constexpr const char* kTypeName = "GuiProbe";
  std::function<void(Gui&)> draw;
  void on_gui() override {
    if (draw) draw(Gui::of(engine()));
  }
};

// A PNG of the given size (solid colour), for skins and panel sprites.
std::string png_bytes(int width, int height, unsigned rgba = 0xffffffffu);

class GuiHarness {
 public:
  explicit GuiHarness(int width = 1280, int height = 800) : t_(std::string(), true, width, height) {}
  TestEngine& t() { return t_; }
  Engine& engine() { return *t_.engine; }
  GuiSystem& gui_system() { return *t_.engine->system<GuiSystem>(); }

  // A scene "Main" of the given objects JSON (an array), loaded now. Registers GuiProbe first.
  void load(const std::string& objects_json);
  // A scene with probes named "Probe", "Probe2"... (one per lambda), in that order.
  void load_probes(std::vector<std::function<void(Gui&)>> draws);
  void write_png(const std::string& path, int w, int h) { t_.dir.write(path, png_bytes(w, h)); }

  void frames(int n = 1) { t_.run_frames(n); }
  void mouse_move(float x, float y);
  void mouse_down(float x, float y);
  void mouse_up(float x, float y);
  void touch(int id, InputEvent::Kind kind, float x, float y);
  // Queues a press at (x, y) and its release one frame later, running both frames.
  void click(float x, float y);

  const GuiFrameRecord& record() { return gui_system().record(); }
  std::vector<const GuiElement*> elements_of(GuiElementKind kind);
  nlohmann::ordered_json dump() { return gui_system().dump(); }

 private:
  TestEngine t_;
};

}  // namespace kl::test
