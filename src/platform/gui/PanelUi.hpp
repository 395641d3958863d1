#pragma once
// The retained panel UI of the current scene: every active PanelCanvas lays out the objects below it
// (PanelRect), takes presses and clicks for its buttons (the topmost active element under a pointer
// decides), makes the calls of clicked buttons, then draws its images and texts. Runs after the GUI
// passes, so panels draw over the immediate-mode GUI.
#include "platform/EngineInternal.hpp"
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/gui/Rect.hpp"

namespace kl {

class Engine;
class GuiFrameRecord;
class GuiPainter;
class PanelButton;
class PanelCanvas;
class SceneObject;

class PanelUi {
 public:
  PanelUi(Engine& engine, GuiPainter& painter, GuiFrameRecord& record)
      : engine_(engine), painter_(painter), record_(record) {}

  // This frame: presses, clicks and their calls, then drawing into the draw list and the record.
  void run();
  // Screen rectangle of an object laid out by an active canvas; none if it is not below one.
  std::optional<Rect> screen_rect_of(const SceneObject& object) const;
  // Centre on screen of the first active, interactable panel button of an object with that name.
  std::optional<Vec2> button_center(const std::string& name) const;
  // The scene goes: forget held buttons.
  void forget() { held_.clear(); }

  // An object as laid out this frame.
  struct Placed {
    SceneObject* object = nullptr;
    SceneObject* root = nullptr;  // the canvas's object
    Rect screen;
    float scale = 1.0f;
  };

 private:
  void layout(std::vector<Placed>& out) const;
  PanelButton* button_at(const std::vector<Placed>& placed, Vec2 point) const;
  void draw(const std::vector<Placed>& placed);

  Engine& engine_;
  GuiPainter& painter_;
  GuiFrameRecord& record_;
  std::map<int, Ref<PanelButton>> held_;  // pointer id -> the button it pressed
  std::vector<Placed> placed_;
};

}  // namespace kl
