#pragma once
// An animation state machine file (assets/anim/*.json, format in docs/anim/controllers.md):
// parameters, layers, states and the transitions between them. One file drives any number of models.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class AssetStore;

enum class ParameterType { integer, boolean, real };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::integer;
  int default_int = 0;
  bool default_bool = false;
  float default_float = 0.0f;
};

struct AnimatorCondition {
  enum class Op { equals, not_equals, greater, less, is_true, is_false };
  int parameter = -1;  // index into the controller's parameters
  Op op = Op::equals;
  int int_value = 0;      // int comparisons
  float float_value = 0;  // float comparisons
};

struct AnimatorTransition {
  int to = -1;                               // state index in the layer
  std::vector<AnimatorCondition> conditions; // all must hold
  bool has_exit_time = false;
  float exit_time = 1.0f;   // normalized time of the state left (1 = the clip's end)
  float fade = 0.1f;        // seconds of cross-fade
  float offset = 0.0f;      // normalized time the target starts at
  bool interrupt = false;   // may cut into a transition that is running
  bool to_self = false;     // any-state transitions only: may restart the state that plays
};

// A value a state writes into a parameter by itself (as it ends, or as its loop comes round).
struct ParameterWrite {
  int parameter = -1;  // index into the controller's parameters
  int int_value = 0;
  bool bool_value = false;
  float float_value = 0.0f;
};

struct AnimatorState {
  std::string name;       // "Walk"
  std::string full_name;  // "Base Layer.Walk"
  std::string tag;        // "" when none
  std::string clip;       // "" for an empty state (it animates nothing)
  float speed = 1.0f;
  int loop = -1;           // -1: as the clip says; 0: plays once and holds; 1: loops
  bool any_state = true;   // any-state transitions may leave this state
  std::vector<int> any_state_only;  // if not empty: only any-state transitions into these states may
  std::vector<AnimatorTransition> transitions;  // checked in order, the first that holds is taken
  std::vector<ParameterWrite> set_on_exit;   // written when a transition out of it starts
  std::vector<ParameterWrite> set_on_cycle;  // written each time its loop comes round, after the step's transition
};

struct AnimatorLayerInfo {
  std::string name;
  float weight = 1.0f;
  std::vector<std::string> mask;  // joint names whose subtrees the layer moves (empty: all)
  int default_state = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> any_state;  // checked before the current state's own transitions
};

class AnimatorController : public Asset {
 public:
  static constexpr const char* kKind = "anim_controller";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerInfo> layers;

  // Index of the parameter of that name, or -1.
  int find_parameter(std::string_view name) const;
  // Index of a state of `layer` by short name, or -1.
  int find_state(std::size_t layer, std::string_view name) const;

  // The asset loader: reads and checks a controller file.
  static Result<std::shared_ptr<Asset>> load(const std::string& path, AssetStore& store);
};

}  // namespace kl
