/*
 * Drives a skinned model from a state machine file. Binding seeds the parameters, finds the model
 * and gives each layer its clips; it happens at load, or at first use if load did not try. Each
 * animation step then advances the layers, lets clip curves overwrite float parameters, mixes the
 * layers into one pose, writes it to the joints and last hands out the root's movement. Callers
 * work by name and layer number, and a parameter that does not exist or has another type reads as
 * zero or false.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>

#include "platform/anim/RootMotionReceiver.hpp"
#include "platform/anim/SkinnedModel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

namespace {
const char* type_word(ParameterType t) {
  switch (t) {
    case ParameterType::integer: return "an int";
    case ParameterType::boolean: return "a bool";
    case ParameterType::real: return "a float";
  }
  return "?";
}
}  // namespace

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller);
  t.field("speed", &Animator::speed);
  t.field("apply_root_motion", &Animator::apply_root_motion);
  t.field("pose_blend", &Animator::pose_blend);
}

Status Animator::after_fields_loaded() { return bind(true); }

bool Animator::ready() const { return bound_; }

// Tries a late binding once at most, since `bind` sets `bind_tried_` before anything can fail.
// Parameters alone count as ready: `values_` is filled before the model is looked for, so they can
// be set and read with no model there.
bool Animator::ensure_ready() const {
  if (!bound_ && !bind_tried_) const_cast<Animator*>(this)->bind(false);
  return !values_.empty() || bound_;
}

// The insert succeeds just for a new key, so a fault met every frame is logged once.
void Animator::warn_once(const std::string& key, const std::string& text) const {
  if (!warned_.insert(key).second) return;
  engine().log().warning("Animator on '" + object().path() + "': " + text);
}

// Finds the model, matches every state's clip and every mask joint. At load (`strict`) a fault fails
// the load with the controller file, the state and the field named; later it is a warning.
Status Animator::bind(bool strict) {
  bind_tried_ = true;
  if (!controller) return {};
  const AnimatorController& c = *controller;
  values_.assign(c.parameters.size(), ParameterValue{});
  for (std::size_t i = 0; i < c.parameters.size(); ++i) {
    values_[i].i = c.parameters[i].default_int;
    values_[i].b = c.parameters[i].default_bool;
    values_[i].f = c.parameters[i].default_float;
  }
  // When not strict this returns success, so a missing clip or joint is passed over and binding
  // goes on, while a missing model still ends it with `bound_` false. These warnings share one
  // key, so the first is the one logged.
  auto fault = [&](const std::string& text) -> Status {
    if (strict) return Error{text};
    warn_once("bind", text);
    return {};
  };
  model_ = object().get_component_in_children<SkinnedModel>();
  if (model_) model_life_ = model_->life_token();
  if (!model_) return fault("no SkinnedModel on this object or below it to drive with '" + c.path() + "'");
  if (!model_->is_built()) return fault("its SkinnedModel has not been built");
  layers_.assign(c.layers.size(), StateMachineLayer{});
  for (std::size_t l = 0; l < c.layers.size(); ++l) {
    const AnimatorLayerInfo& info = c.layers[l];
    std::vector<const BoundClip*> clips;
    for (const AnimatorState& st : info.states) {
      const BoundClip* bc = nullptr;
      if (!st.clip.empty()) {
        bc = model_->clip(st.clip);
        if (!bc) {
          Status s = fault(c.path() + ": state '" + st.full_name + "': field 'clip': model '" + model_->model_path() +
                           "' has no clip '" + st.clip + "'");
          if (!s) return s;
        }
      }
      // A state with no clip, or with one the model lacks, still adds its null, which keeps the
      // list in step with `info.states`.
      clips.push_back(bc);
    }
    layers_[l].reset(c, l, std::move(clips));
    if (!info.mask.empty()) {
      std::vector<std::uint8_t> mask(model_->node_count(), 0);
      const ModelAsset& m = *model_->model;
      for (const std::string& joint : info.mask) {
        int root = m.find_node(joint);
        if (root < 0) {
          Status s = fault(c.path() + ": layer '" + info.name + "': field 'mask': model '" + model_->model_path() +
                           "' has no joint '" + joint + "'");
          if (!s) return s;
          continue;
        }
        // Marks the joint and everything below it, so naming an upper arm takes in the hand as
        // well.
        std::vector<int> todo{root};
        while (!todo.empty()) {
          int n = todo.back();
          todo.pop_back();
          mask[static_cast<std::size_t>(n)] = 1;
          for (int ch : m.nodes[static_cast<std::size_t>(n)].children) todo.push_back(ch);
        }
      }
      // If none of the joints was found the mask is all 0 but not empty, so `compose` does not
      // take the layer for an unmasked one.
      layers_[l].mask = std::move(mask);
    }
  }
  // A float parameter counts as driven if any clip of the model has a curve of its name, even a
  // clip no state uses. `animate` overwrites these each step, so a value from `set_float` does not
  // last.
  curve_parameters_.clear();
  for (std::size_t p = 0; p < c.parameters.size(); ++p) {
    if (c.parameters[p].type != ParameterType::real) continue;
    bool driven = false;
    for (const auto& name : model_->clip_names())
      if (model_->clip(name)->clip->curve(c.parameters[p].name)) driven = true;
    if (driven) curve_parameters_.push_back(static_cast<int>(p));
  }
  // Must come before `pose_now`, which does nothing while this is false.
  bound_ = true;
  pose_now();
  return {};
}

// The one gate for the getters and setters below. `index` is written on success alone, so callers
// may leave theirs unset but must test the result first. Types must match exactly: asking for an
// int parameter as a float warns and gives null.
const AnimatorParameter* Animator::parameter(std::string_view name, ParameterType type, int* index) const {
  if (!ensure_ready() || !controller) {
    warn_once(std::string(name), "no state machine to hold parameter '" + std::string(name) + "'");
    return nullptr;
  }
  int i = controller->find_parameter(name);
  if (i < 0) {
    warn_once(std::string(name), "no parameter '" + std::string(name) + "' in '" + controller->path() + "'");
    return nullptr;
  }
  const AnimatorParameter& p = controller->parameters[static_cast<std::size_t>(i)];
  if (p.type != type) {
    warn_once(std::string(name), "parameter '" + std::string(name) + "' is " + type_word(p.type) + ", not " + type_word(type));
    return nullptr;
  }
  *index = i;
  return &p;
}

void Animator::set_int(std::string_view name, int value) {
  int i;
  if (parameter(name, ParameterType::integer, &i)) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::get_int(std::string_view name) const {
  int i;
  return parameter(name, ParameterType::integer, &i) ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::set_bool(std::string_view name, bool value) {
  int i;
  if (parameter(name, ParameterType::boolean, &i)) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::get_bool(std::string_view name) const {
  int i;
  return parameter(name, ParameterType::boolean, &i) ? values_[static_cast<std::size_t>(i)].b : false;
}
void Animator::set_float(std::string_view name, float value) {
  int i;
  if (parameter(name, ParameterType::real, &i)) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::get_float(std::string_view name) const {
  int i;
  return parameter(name, ParameterType::real, &i) ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
// Needs no binding and logs nothing, so it suits a test before a call that would warn.
bool Animator::has_parameter(std::string_view name) const { return controller && controller->find_parameter(name) >= 0; }

// Layers exist only once a model was found, so without one even layer 0 is out of range and gives
// a default state and a warning.
LayerState Animator::current_state(int layer) const {
  ensure_ready();
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
    warn_once("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
    return {};
  }
  return layers_[static_cast<std::size_t>(layer)].current();
}

LayerState Animator::next_state(int layer) const {
  ensure_ready();
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
  return layers_[static_cast<std::size_t>(layer)].next();
}

bool Animator::is_in_transition(int layer) const {
  ensure_ready();
  return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() && layers_[static_cast<std::size_t>(layer)].in_transition();
}

// Takes a full or a short name; the first state in the layer's order that matches either one wins.
void Animator::play(std::string_view state, int layer, float normalized_time) {
  ensure_ready();
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
    warn_once("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
    return;
  }
  const AnimatorLayerInfo& info = controller->layers[static_cast<std::size_t>(layer)];
  for (std::size_t i = 0; i < info.states.size(); ++i)
    if (info.states[i].full_name == state || info.states[i].name == state) {
      layers_[static_cast<std::size_t>(layer)].jump_to(static_cast<int>(i), normalized_time);
      return;
    }
  warn_once("state " + std::string(state), "no state '" + std::string(state) + "' in layer '" + info.name + "'");
}

int Animator::layer_count() const {
  ensure_ready();
  return static_cast<int>(layers_.size());
}

float Animator::layer_weight(int layer) const {
  ensure_ready();
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::set_layer_weight(int layer, float weight) {
  ensure_ready();
  // Layer 0 is always mixed at full weight, so setting its weight is ignored without a warning; a
  // layer that does not exist gets one.
  if (layer <= 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
    if (layer != 0) warn_once("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

int Animator::layer_index(std::string_view name) const {
  if (!controller) return -1;
  for (std::size_t i = 0; i < controller->layers.size(); ++i)
    if (controller->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::pose_now() {
  if (!bound_) return;
  // -1 means no ease is running. Dropping a running one puts the joints straight into the composed
  // pose.
  ease_elapsed_ = -1.0f;
  show(compose(false), 0.0f);
}

// Mixes the layers bottom up over the rest pose.
const std::vector<JointPose>& Animator::compose(bool pin_root_xz) {
  const std::vector<JointPose>* below = &model_->rest_pose();
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    blender_.begin(*below);
    // Pinning is asked of layer 0 alone, the layer `animate` takes the root's movement from.
    layers_[l].contribute(blender_, pin_root_xz && l == 0);
    // The two buffers take turns so that a layer is never written over the pose it is mixed onto:
    // layer 0 goes to `pose_`, layer 1 to `scratch_`, layer 2 to `pose_` again. The result is
    // valid until the next call.
    std::vector<JointPose>& out = (below == &pose_) ? scratch_ : pose_;
    blender_.finish(l == 0 ? 1.0f : layers_[l].weight, layers_[l].mask.empty() ? nullptr : &layers_[l].mask, out);
    below = &out;
  }
  return *below;
}

// Writes the joints: the composed pose, or during an ease a mix from the pose on show when it began
// (smoothstep over `pose_blend`, so the joints start and end the ease at rest).
void Animator::show(const std::vector<JointPose>& pose, float dt) {
  const std::vector<JointPose>* out = &pose;
  if (ease_elapsed_ >= 0.0f && from_.size() == pose.size()) {
    ease_elapsed_ += dt;
    // With `pose_blend` 0.2 and 0.05 s elapsed, u is 0.25 and w is 0.0625 * 2.5, about 0.156.
    const float u = std::clamp(ease_elapsed_ / pose_blend, 0.0f, 1.0f);
    const float w = u * u * (3.0f - 2.0f * u);
    if (w < 1.0f) {
      eased_.resize(pose.size());
      for (std::size_t i = 0; i < pose.size(); ++i) {
        eased_[i].translation = glm::mix(from_[i].translation, pose[i].translation, w);
        eased_[i].rotation = glm::slerp(from_[i].rotation, pose[i].rotation, w);
        eased_[i].scale = glm::mix(from_[i].scale, pose[i].scale, w);
      }
      out = &eased_;
    } else {
      ease_elapsed_ = -1.0f;
    }
  }
  model_->apply_pose(*out);
  // Keeps the pose after easing, so a switch in the middle of an ease starts from what the joints
  // really show.
  if (pose_blend > 0.0f) shown_ = *out;
}

bool Animator::model_alive() {
  if (!bound_) return false;
  // The token, not `model_`, tells whether the model still exists, so a step must pass here before
  // it uses the pointer.
  if (!model_life_.expired()) return true;
  // The model went away (its object was destroyed): states and parameters live on, nothing is posed.
  bound_ = false;
  model_ = nullptr;
  for (StateMachineLayer& l : layers_) l.forget_clips();
  return false;
}

void Animator::animate(float dt) {
  // Parameters alone satisfy the first test; the second is what stops an Animator that has no
  // model.
  if (!ensure_ready() || !model_alive()) return;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    // `step` stands first in the condition so that it runs whether or not tracing is wanted.
    if (layers_[l].step(dt, speed, values_) && engine().trace().wants("anim_state"))
      engine().trace().emit("anim_state", {{"object", object().path()},
                                           {"layer", static_cast<int>(l)},
                                           {"state", layers_[l].current().full_name()}});
  }
  // Curves of the playing clips drive the float parameters of their names.
  for (int p : curve_parameters_) {
    const AnimatorParameter& param = controller->parameters[static_cast<std::size_t>(p)];
    // Starts at the default and moves toward each layer's value by its weight: with default 0,
    // layer 0 at 1 and layer 1 at 0 with weight 0.25, the result is 0.75. A layer that hands back
    // the value it was passed changes nothing.
    float v = param.default_float;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
      float lv = layers_[l].curve_value(param.name, v);
      float w = l == 0 ? 1.0f : layers_[l].weight;
      v += (lv - v) * w;
    }
    // Written after the layers have stepped, so they are given this value in their next step.
    values_[static_cast<std::size_t>(p)].f = v;
  }
  // Receivers that move the object themselves. Components are only ever added to an object, so the
  // ones that can receive are looked up again only when there are more.
  const auto& components = object().components();
  if (components.size() != components_seen_) {
    components_seen_ = components.size();
    receiver_candidates_.clear();
    for (const auto& c : components)
      if (auto* r = dynamic_cast<RootMotionReceiver*>(c.get())) receiver_candidates_.emplace_back(c.get(), r);
  }
  receivers_.clear();
  // Receivers can be switched on or off between steps, so the cached candidates are filtered anew
  // each time.
  for (const auto& [c, r] : receiver_candidates_)
    if (c->is_active_and_enabled()) receivers_.push_back(r);
  const bool root_motion = (apply_root_motion || !receivers_.empty()) && model_->root_slot() >= 0;
  // A switch without a fade eases from whatever shows now (a running ease included).
  if (pose_blend > 0.0f && !layers_.empty() && layers_[0].snapped() && !shown_.empty()) {
    // Copied before `show` replaces `shown_` with the new pose. `show` adds `dt` at once, so the
    // first eased frame has already moved a little.
    from_ = shown_;
    ease_elapsed_ = 0.0f;
  }
  show(compose(root_motion), dt);

  delta_position_ = Vec3(0.0f);
  if (root_motion && !layers_.empty()) {
    Vec3 local = layers_[0].root_delta();
    Transform* root = model_->node(static_cast<std::size_t>(model_->root_slot()));
    SceneObject* parent = root ? root->object().parent() : nullptr;
    // The 0 in the fourth place makes this a direction: the parent's rotation and scale apply, its
    // position does not.
    Vec3 world = parent ? Vec3(parent->transform().local_to_world() * Vec4(local, 0.0f)) : local;
    // Height is dropped: a world movement of (0.1, 0.3, 0.2) becomes (0.1, 0, 0.2).
    delta_position_ = Vec3(world.x, 0.0f, world.z);
  }
  if (!receivers_.empty()) {
    // With a receiver active the Animator does not move the object itself, even with
    // `apply_root_motion` set; otherwise the movement could be applied twice.
    for (RootMotionReceiver* r : receivers_) r->on_animator_move(*this);
  } else if (root_motion && apply_root_motion) {
    transform().set_position(transform().position() + delta_position_);
  }
}

}  // namespace kl
