#pragma once
// One layer of a running state machine: the state it plays, the transition that may be running, and
// their clip times.
//
// The current state is the state last fully entered: during a transition it is still the source; the
// target becomes current when the fade completes (a fade of 0 completes in the step that takes it).
// Each step takes at most one transition, then advances the times.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/LayerState.hpp"
#include "platform/anim/BoundClip.hpp"
#include "platform/anim/ParameterValue.hpp"
#include "platform/anim/PoseBlender.hpp"

namespace kl {

class StateMachineLayer {
 public:
  // `clips`: the bound clip of each state of the layer (null for empty states or missing clips).
  void reset(const AnimatorController& controller, std::size_t layer, std::vector<const BoundClip*> clips);

  // Takes a transition if one holds, then advances by `dt` scaled seconds at playback `speed`.
  // The state left writes its "set_on_exit" values as the transition starts; a looping current state
  // that comes round writes its "set_on_cycle" values after that. Returns whether the current state
  // changed.
  bool step(float dt, float speed, std::vector<ParameterValue>& values);
  // Drops the clips (their model is gone): every state then plays as an empty state.
  void forget_clips() { std::fill(clips_.begin(), clips_.end(), nullptr); }
  // Enters a state at once, dropping any transition (normalized start time `at`).
  void jump_to(int state, float at);

  // Adds this layer's playing clips to a mix.
  void contribute(PoseBlender& blender, bool pin_root_xz) const;
  // The layer's value of a float curve (states without it give `fallback`).
  float curve_value(const std::string& curve, float fallback) const;
  // How far the clips moved the root joint in the last step (in the root's parent space).
  Vec3 root_delta() const;

  LayerState current() const;
  LayerState next() const;
  bool in_transition() const { return fading_; }
  // Whether the last step switched states at once (a transition without a fade).
  bool snapped() const { return snapped_; }
  const AnimatorLayerInfo& info() const { return *info_; }

  float weight = 1.0f;
  std::vector<std::uint8_t> mask;  // per model node; empty: the whole model

 private:
  struct Playing {
    int state = -1;
    float time = 0.0f;       // seconds into the state, at its speed
    float prev_time = 0.0f;  // before the last step
    float start_weight = 1.0f;
  };
  float duration(int state) const;
  bool loops(int state) const;
  float sample_time(const Playing& p) const;
  LayerState info_of(const Playing& p) const;
  bool exit_time_reached(const AnimatorTransition& t, const Playing& p) const;
  bool conditions_hold(const AnimatorTransition& t, const std::vector<ParameterValue>& values) const;
  static bool allows_any_state(const AnimatorState& from, int to);
  const AnimatorTransition* pick(const std::vector<ParameterValue>& values) const;
  bool begin(const AnimatorTransition& t);
  void write(const std::vector<ParameterWrite>& writes, std::vector<ParameterValue>& values) const;
  bool came_round(const Playing& p) const;
  float progress() const;
  template <class F>
  void for_each_weighted(F&& f) const;
  Vec3 unwrapped_root(const Playing& p, float t) const;

  const AnimatorController* controller_ = nullptr;
  const AnimatorLayerInfo* info_ = nullptr;
  std::vector<const BoundClip*> clips_;
  std::vector<Playing> sources_;  // what plays; while fading, each fades out from its start weight
  std::size_t current_ = 0;       // index in sources_ of the current state
  bool fading_ = false;
  bool snapped_ = false;
  Playing target_;
  float fade_elapsed_ = 0.0f;
  float fade_duration_ = 0.0f;
};

}  // namespace kl
