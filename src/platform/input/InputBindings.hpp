#pragma once
// Named axes and buttons, bound to keys and the mouse in assets/input.json:
//   {"axes": {"Horizontal": {"negative": ["A", "Left"], "positive": ["D", "Right"],
//                            "sensitivity": 10, "gravity": 10, "snap": true},
//             "Mouse X": {"mouse": "x", "scale": 1}},
//    "buttons": {"Fire1": ["U"], ...}}
// A key axis moves toward +1 or -1 at `sensitivity` units per second while its keys are held and
// back toward 0 at `gravity` per second when they are released (or both sides are held); with
// `snap`, pressing the opposite side first puts it at 0. A mouse axis is the mouse movement of this
// frame in pixels times `scale`. Axes move in unscaled time, so a paused game still reads them.
// A button is held while any of its keys is held.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"
#include "platform/input/Key.hpp"

namespace kl {

class DebugLog;
class Engine;
class Input;

class InputBindings {
 public:
  // The bindings of an engine (those of its input service).
  static InputBindings& of(Engine& engine);

  // The axis value: key axes -1..1, mouse axes in pixels this frame; 0 for an unknown name (logged once).
  float get_axis(std::string_view name);
  // Held this frame; went down this frame; was released this frame.
  bool get_button(std::string_view name);
  bool get_button_down(std::string_view name);
  bool get_button_up(std::string_view name);

  // Replaces the bindings with those of an input.json document; `file` names it in errors.
  Status load(const Json& doc, const std::string& file);
  bool loaded() const { return loaded_; }
  // Advances the axes and buttons by this frame's input (the input service calls it after input).
  void update(const Input& input, float unscaled_dt);
  // Where lookups of unknown names are reported.
  void set_log(DebugLog* log) { log_ = log; }
  // The keys bound to a button (for tests and help screens).
  std::vector<Key> button_keys(std::string_view name) const;

 private:
  struct Axis {
    std::vector<Key> negative, positive;
    float sensitivity = 10.0f, gravity = 10.0f;
    bool snap = true;
    bool mouse_x = false, mouse_y = false;
    float scale = 1.0f;
    float value = 0.0f;
  };
  struct Button {
    std::vector<Key> keys;
    bool held = false, down = false, up = false;
  };
  void unknown(std::string_view kind, std::string_view name);
  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  std::vector<std::string> reported_;
  DebugLog* log_ = nullptr;
  bool loaded_ = false;
};

}  // namespace kl
