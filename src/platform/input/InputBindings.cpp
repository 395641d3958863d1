/*
 * Keeps named axes and buttons and works out their values once per update from the keys and mouse
 * of Input. load checks a whole JSON document and only then replaces the bindings, update advances
 * them, and the getters return what the last update stored. A getter asked for an unknown name
 * gives 0 or false and notes it in reported_, so a script asking every frame logs it once.
 */
#include "platform/input/InputBindings.hpp"

#include <algorithm>

#include "platform/core/DebugLog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"

namespace kl {

namespace {

// Appends to out and stops at the first bad entry, so out may be partly filled on an error; load
// then drops its whole working copy.
Status read_keys(const Json& v, std::vector<Key>& out, const std::string& where) {
  if (!v.is_array()) return Error{where + ": expected an array of key names"};
  for (const Json& k : v) {
    if (!k.is_string()) return Error{where + ": expected key names, got " + short_json(k)};
    auto key = key_from_name(k.get<std::string>());
    if (!key) return Error{where + ": unknown key '" + k.get<std::string>() + "'"};
    out.push_back(*key);
  }
  return {};
}

bool any_held(const Input& in, const std::vector<Key>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return in.key_held(k); });
}

float toward(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

}  // namespace

InputBindings& InputBindings::of(Engine& engine) {
  if (InputSystem* s = engine.system<InputSystem>()) return s->bindings();
  // Without an input system callers share one empty set, so lookups still return 0 or false
  // instead of failing.
  static InputBindings none;
  return none;
}

Status InputBindings::load(const Json& doc, const std::string& file) {
  if (!doc.is_object()) return Error{file + ": expected {\"axes\": {...}, \"buttons\": {...}}"};
  // Everything is built in local maps, so an error return leaves the current bindings as they
  // were.
  std::map<std::string, Axis, std::less<>> axes;
  std::map<std::string, Button, std::less<>> buttons;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "axes") {
      if (!it.value().is_object()) return Error{file + ": axes: expected an object of named axes"};
      for (auto a = it.value().begin(); a != it.value().end(); ++a) {
        std::string where = file + ": axes." + a.key();
        if (!a.value().is_object()) return Error{where + ": expected an object"};
        Axis axis;
        for (auto f = a.value().begin(); f != a.value().end(); ++f) {
          const std::string& k = f.key();
          const Json& v = f.value();
          Status s;
          if (k == "negative") s = read_keys(v, axis.negative, where + ".negative");
          else if (k == "positive") s = read_keys(v, axis.positive, where + ".positive");
          else if (k == "sensitivity" || k == "gravity" || k == "scale") {
            float& dst = k == "sensitivity" ? axis.sensitivity : k == "gravity" ? axis.gravity : axis.scale;
            // Zero is allowed; with sensitivity 0 an axis at rest stays at 0 while its keys are
            // held.
            if (!json_to_float(v, dst) || dst < 0.0f)
              return Error{where + "." + k + ": expected a number of 0 or more that fits a float"};
          } else if (k == "snap") {
            if (!v.is_boolean()) return Error{where + ".snap: expected true or false"};
            axis.snap = v.get<bool>();
          } else if (k == "mouse") {
            if (v == "x") axis.mouse_x = true;
            else if (v == "y") axis.mouse_y = true;
            else return Error{where + ".mouse: expected \"x\" or \"y\""};
          } else {
            return Error{where + ": unknown key '" + k + "' (negative, positive, sensitivity, gravity, snap, mouse, scale)"};
          }
          if (!s) return s.error();
        }
        if (!axis.mouse_x && !axis.mouse_y && axis.negative.empty() && axis.positive.empty())
          return Error{where + ": binds no keys and no mouse movement"};
        axes[a.key()] = axis;
      }
    } else if (it.key() == "buttons") {
      if (!it.value().is_object()) return Error{file + ": buttons: expected an object of named buttons"};
      for (auto b = it.value().begin(); b != it.value().end(); ++b) {
        Button button;
        Status s = read_keys(b.value(), button.keys, file + ": buttons." + b.key());
        if (!s) return s;
        if (button.keys.empty()) return Error{file + ": buttons." + b.key() + ": binds no keys"};
        buttons[b.key()] = button;
      }
    } else {
      return Error{file + ": unknown key '" + it.key() + "' (axes, buttons)"};
    }
  }
  // New entries start at value 0 and not held, so a key held across a reload counts as a new press
  // in the next update.
  axes_ = std::move(axes);
  buttons_ = std::move(buttons);
  loaded_ = true;
  return {};
}

void InputBindings::update(const Input& in, float dt) {
  for (auto& [name, a] : axes_) {
    // Mouse movement wins: keys bound to the same axis are not read.
    if (a.mouse_x || a.mouse_y) {
      a.value = (a.mouse_x ? in.mouse_delta().x : in.mouse_delta().y) * a.scale;
      continue;
    }
    const bool pos = any_held(in, a.positive), neg = any_held(in, a.negative);
    if (pos && !neg) {
      // At -0.6 with a step of 0.2, snap gives 0 and then 0.2; without it the axis only gets to
      // -0.4.
      if (a.snap && a.value < 0.0f) a.value = 0.0f;
      a.value = toward(a.value, 1.0f, a.sensitivity * dt);
    } else if (neg && !pos) {
      if (a.snap && a.value > 0.0f) a.value = 0.0f;
      a.value = toward(a.value, -1.0f, a.sensitivity * dt);
    } else {
      a.value = toward(a.value, 0.0f, a.gravity * dt);
    }
  }
  for (auto& [name, b] : buttons_) {
    // The edges compare with the previous update, so b.held is overwritten last. Changing from one
    // bound key to another without a gap gives no up or down.
    const bool held = any_held(in, b.keys);
    b.down = held && !b.held;
    b.up = !held && b.held;
    b.held = held;
  }
}

void InputBindings::unknown(std::string_view kind, std::string_view name) {
  // The kind is part of the key, so a missing axis and a missing button of one name are each
  // reported.
  std::string key = std::string(kind) + ":" + std::string(name);
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  if (log_)
    log_->error("input: no " + std::string(kind) + " named '" + std::string(name) + "' in assets/input.json" +
                (loaded_ ? "" : " (the file was not read)"));
}

float InputBindings::get_axis(std::string_view name) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    unknown("axis", name);
    return 0.0f;
  }
  return it->second.value;
}

bool InputBindings::get_button(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    unknown("button", name);
    return false;
  }
  return it->second.held;
}

bool InputBindings::get_button_down(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    unknown("button", name);
    return false;
  }
  return it->second.down;
}

bool InputBindings::get_button_up(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    unknown("button", name);
    return false;
  }
  return it->second.up;
}

// Unlike the getters, an unknown name gives an empty list and no log entry.
std::vector<Key> InputBindings::button_keys(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? std::vector<Key>{} : it->second.keys;
}

}  // namespace kl
