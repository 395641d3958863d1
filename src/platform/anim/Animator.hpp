#pragma once
// Drives the SkinnedModel on its object (or below it) with a state machine file. Game code sets
// parameters in its frame step; the frame's animation step (after every frame step and routine)
// reads them, takes transitions, advances the clips and poses the joints. So a parameter written in
// on_update takes effect in that same frame, and the state it leads to shows from the next frame's
// on_update on (when the transition's fade is at most one frame).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/LayerState.hpp"
#include "platform/anim/JointPose.hpp"
#include "platform/anim/ParameterValue.hpp"
#include "platform/anim/PoseBlender.hpp"
#include "platform/anim/StateMachineLayer.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class RootMotionReceiver;
class SkinnedModel;

class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";
  static void reflect(TypeBuilder<Animator>& t);

  // Scene fields.
  AssetRef<AnimatorController> controller;  // assets/anim/*.json
  float speed = 1.0f;                       // playback speed of every layer
  bool apply_root_motion = false;           // the clips' root movement moves this object
  // Seconds over which the joints ease from the pose on show into the new state's after the base
  // layer switches without a fade (0: they snap). The state itself switches at once: tags, limbs
  // and the game's tests of the current state see the new state from the next frame, as without it.
  float pose_blend = 0.0f;

  // --- parameters (an unknown name or a wrong type logs one warning per name and does nothing) ---
  void set_int(std::string_view name, int value);
  int get_int(std::string_view name) const;
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  void set_float(std::string_view name, float value);
  float get_float(std::string_view name) const;
  bool has_parameter(std::string_view name) const;

  // --- states ---
  // The state a layer plays: during a transition still the state it leaves.
  LayerState current_state(int layer = 0) const;
  // The state a running transition enters (invalid info when none runs).
  LayerState next_state(int layer = 0) const;
  bool is_in_transition(int layer = 0) const;
  // Enters a state at once, without a fade ("Base Layer.Idle" or "Idle"), at a normalized time.
  void play(std::string_view state, int layer = 0, float normalized_time = 0.0f);

  // --- layers ---
  int layer_count() const;
  float layer_weight(int layer) const;
  // Layer 0 always weighs 1; other layers mix over the layers below by their weight.
  void set_layer_weight(int layer, float weight);
  // The index of the layer of that name, or -1.
  int layer_index(std::string_view name) const;

  // --- root motion ---
  // How far the clips moved the model's root joint in the last animation step, in world space and
  // along the floor (y is 0). Computed when apply_root_motion is set or a RootMotionReceiver listens.
  Vec3 delta_position() const { return delta_position_; }

  // The model it drives (null until found).
  SkinnedModel* model() const { return model_; }

  // --- engine ---
  Status after_fields_loaded() override;
  // One animation step of `dt` scaled seconds (called by the animation system).
  void animate(float dt);

 private:
  Status bind(bool strict);
  bool ready() const;
  bool ensure_ready() const;
  const AnimatorParameter* parameter(std::string_view name, ParameterType type, int* index) const;
  void warn_once(const std::string& key, const std::string& text) const;
  void pose_now();
  const std::vector<JointPose>& compose(bool pin_root_xz);
  void show(const std::vector<JointPose>& pose, float dt);

  bool model_alive();
  SkinnedModel* model_ = nullptr;
  std::weak_ptr<const void> model_life_;
  bool bound_ = false;
  mutable bool bind_tried_ = false;
  std::vector<StateMachineLayer> layers_;
  std::vector<ParameterValue> values_;
  std::vector<int> curve_parameters_;  // float parameters that clip curves drive
  std::vector<JointPose> pose_, scratch_;
  PoseBlender blender_;
  std::vector<JointPose> shown_, from_, eased_;  // the pose on show; where an ease started; its mix
  float ease_elapsed_ = -1.0f;                   // seconds into the running ease (below 0: none)
  Vec3 delta_position_{0.0f};
  std::vector<RootMotionReceiver*> receivers_;
  std::vector<std::pair<Component*, RootMotionReceiver*>> receiver_candidates_;  // in component order
  std::size_t components_seen_ = 0;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace kl
