#pragma once
// What an Animator reports about the state a layer plays: its names, tag and how far it has got.
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.hpp"

namespace kl {

struct LayerState {
  const AnimatorState* state = nullptr;  // null: no state (no controller, no such layer, no transition)
  float normalized_time = 0.0f;  // 0 at the start, 1 at the end of the first play; loops go on (1.5, 2, ...)
  float length = 0.0f;           // seconds of one play of its clip at speed 1

  // Whether it is the state of that full name ("Base Layer.Walk") or short name ("Walk").
  bool is_name(std::string_view name) const {
    return state && (state->full_name == name || state->name == name);
  }
  // Whether the state carries that tag ("Attack").
  bool is_tag(std::string_view tag) const { return state && !state->tag.empty() && state->tag == tag; }
  const std::string& full_name() const { return state ? state->full_name : empty(); }
  const std::string& name() const { return state ? state->name : empty(); }
  const std::string& tag() const { return state ? state->tag : empty(); }
  bool valid() const { return state != nullptr; }

 private:
  static const std::string& empty() {
    static const std::string kEmpty;
    return kEmpty;
  }
};

}  // namespace kl
