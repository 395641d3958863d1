/*
 * Plays clips by name on a SkinnedModel found on the object or below it, blending several while
 * they cross-fade. play and cross_fade only edit the `playing_` list; animate then advances times
 * and weights, drops faded-out clips and writes the blended pose to the model. The model is looked
 * up on the first request and cached with a life token, which has to be checked before the model
 * or its clips are touched.
 */
#include "platform/anim/LegacyAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/SkinnedModel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Trace.hpp"

namespace kl {

void LegacyAnimation::reflect(TypeBuilder<LegacyAnimation>& t) {
  t.field("clip", &LegacyAnimation::clip);
  t.field("play_automatically", &LegacyAnimation::play_automatically);
  t.field("wrap_mode", &LegacyAnimation::wrap_mode);
  t.field("speed", &LegacyAnimation::speed);
  t.operation("play", &LegacyAnimation::play);
  t.operation("stop", &LegacyAnimation::stop);
}

// Turns the wrap mode text into `default_mode_`, the value mode_of reads. A wrong clip name is an
// error only if the model is already built; otherwise find warns about it when the clip is asked
// for.
Status LegacyAnimation::after_fields_loaded() {
  auto mode = wrap_mode_from_name(wrap_mode);
  if (!mode) return Error{"field 'wrap_mode': expected \"default\", \"once\", \"loop\", \"ping_pong\" or \"clamp_forever\", got \"" + wrap_mode + "\""};
  default_mode_ = *mode;
  SkinnedModel* m = object().get_component_in_children<SkinnedModel>();
  if (!m) return Error{"no SkinnedModel on this object or below it"};
  if (!clip.empty() && m->is_built() && !m->clip(clip))
    return Error{"field 'clip': model '" + m->model_path() + "' has no clip '" + clip + "'"};
  return {};
}

void LegacyAnimation::on_start() {
  // A play, cross_fade or stop made before the start sets `asked_` and so wins over the automatic
  // clip.
  if (play_automatically && !clip.empty() && !asked_) play(clip);
}

// The search for a model runs once, even if it fails, and each missing clip name is logged once,
// so calling this every frame doesn't flood the log.
const BoundClip* LegacyAnimation::find(const std::string& name) const {
  if (!looked_) {
    looked_ = true;
    model_ = object().get_component_in_children<SkinnedModel>();
    if (model_) model_life_ = model_->life_token();
    if (!model_) engine().log().warning("LegacyAnimation on '" + object().path() + "': no SkinnedModel on this object or below it");
  }
  if (!model_ || model_life_.expired()) return nullptr;
  const BoundClip* c = model_->clip(name);
  if (!c && warned_.insert(name).second)
    engine().log().warning("LegacyAnimation on '" + object().path() + "': model '" + model_->model_path() +
                           "' has no clip '" + name + "'");
  return c;
}

LegacyAnimation::Playing* LegacyAnimation::entry(const std::string& name) {
  for (Playing& p : playing_)
    if (p.name == name) return &p;
  return nullptr;
}

const LegacyAnimation::Playing* LegacyAnimation::entry(const std::string& name) const {
  for (const Playing& p : playing_)
    if (p.name == name) return &p;
  return nullptr;
}

void LegacyAnimation::play(const std::string& name) {
  const BoundClip* c = find(name);
  if (!c) return;
  Playing p;
  // The running entry is copied first because the assign below replaces the whole list, including
  // the entry `same` points to.
  if (const Playing* same = entry(name); same && same->running) {
    p = *same;  // still playing: it goes on from where it is
  } else {
    p.name = name;
    p.clip = c;
    p.running = true;
  }
  p.weight = p.target = 1.0f;
  p.rate = 0.0f;
  playing_.assign(1, p);
  latest_ = name;
  asked_ = true;
  trace_clip(name, 0.0f);
}

void LegacyAnimation::trace_clip(const std::string& name, float fade) const {
  if (engine().trace().wants("clip")) engine().trace().emit("clip", {{"object", object().path()}, {"clip", name}, {"fade", Trace::float_value(fade)}});
}

std::vector<LegacyAnimation::ClipState> LegacyAnimation::playing_clips() const {
  std::vector<ClipState> out;
  out.reserve(playing_.size());
  for (const Playing& p : playing_) out.push_back(ClipState{p.name, p.time, p.weight, p.running});
  return out;
}

void LegacyAnimation::cross_fade(const std::string& name, float fade) {
  const BoundClip* c = find(name);
  if (!c) return;
  Playing* p = entry(name);
  if (!p) {
    // A new clip enters with weight 0, so it adds nothing until animate raises it.
    playing_.push_back(Playing{name, c, 0.0f, 0.0f, 0.0f, 0.0f, false});
    p = &playing_.back();
  }
  if (!p->running) {
    p->time = 0.0f;
    p->running = true;
  }
  for (Playing& other : playing_) {
    other.target = (&other == p) ? 1.0f : 0.0f;
    if (fade > 0.0f) {
      // The rate depends on the distance left, so all clips arrive together after `fade` seconds:
      // from weight 0.4 to 0 in 0.2 s gives 2 per second.
      other.rate = std::fabs(other.target - other.weight) / fade;
    } else {
      other.weight = other.target;
      other.rate = 0.0f;
    }
  }
  latest_ = name;
  asked_ = true;
  trace_clip(name, fade);
}

// Entries keep their time and weight, so animate goes on applying the pose they stopped in.
void LegacyAnimation::stop() {
  for (Playing& p : playing_) p.running = false;
  latest_.clear();
  asked_ = true;
}

float LegacyAnimation::clip_length(const std::string& name) const {
  const BoundClip* c = find(name);
  return c ? c->length() : 0.0f;
}

// Only the clip asked for last counts; one that is fading out reports false though its time still
// advances.
bool LegacyAnimation::is_playing(const std::string& name) const {
  if (name != latest_) return false;
  const Playing* p = entry(name);
  return p && p->running;
}

bool LegacyAnimation::is_playing() const { return !latest_.empty() && is_playing(latest_); }

void LegacyAnimation::set_wrap_mode(const std::string& name, WrapMode mode) { modes_[name] = mode; }

float LegacyAnimation::time_of(const std::string& name) const {
  const Playing* p = entry(name);
  return p ? p->time : 0.0f;
}

float LegacyAnimation::weight_of(const std::string& name) const {
  const Playing* p = entry(name);
  return p ? p->weight : 0.0f;
}

// A mode set for the clip's name comes before the component's default; if the result is
// clip_default, the clip's own loop flag decides.
WrapMode LegacyAnimation::mode_of(const Playing& p) const {
  auto it = modes_.find(p.name);
  WrapMode m = it != modes_.end() ? it->second : default_mode_;
  if (m == WrapMode::clip_default) m = p.clip->clip->loop ? WrapMode::loop : WrapMode::once;
  return m;
}

float LegacyAnimation::sample_time(const Playing& p) const {
  float len = p.clip->length();
  // A clip without length would otherwise divide by zero below.
  if (len <= 0.0f) return 0.0f;
  switch (mode_of(p)) {
    case WrapMode::loop: return std::fmod(p.time, len);
    case WrapMode::ping_pong: {
      float rounds = std::floor(p.time / len);
      float t = p.time - rounds * len;
      // Odd rounds run backwards: with length 2, time 2.5 is round 1 with t = 0.5, which samples
      // at 1.5.
      return (static_cast<long long>(rounds) % 2 == 1) ? len - t : t;
    }
    default: return std::clamp(p.time, 0.0f, len);
  }
}

void LegacyAnimation::animate(float dt) {
  if (playing_.empty() || !model_) return;
  if (model_life_.expired()) {  // the model's object was destroyed
    playing_.clear();
    model_ = nullptr;
    return;
  }
  for (Playing& p : playing_) {
    if (p.running) {
      p.time += dt * speed;
      float len = p.clip->length();
      WrapMode m = mode_of(p);
      // Both modes hold the last frame, but a `once` clip also stops running, so asking for it
      // again restarts it.
      if ((m == WrapMode::once || m == WrapMode::clamp_forever) && p.time >= len) {
        p.time = len;
        if (m == WrapMode::once) p.running = false;
      }
    }
    if (p.weight != p.target) {
      float step = p.rate * dt;
      // The min and max stop the weight exactly at its target; `speed` doesn't affect fades.
      p.weight = p.weight < p.target ? std::min(p.target, p.weight + step) : std::max(p.target, p.weight - step);
    }
  }
  // Testing the target too keeps a clip that is just starting to fade in from weight 0.
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const Playing& p) { return p.weight <= 0.0f && p.target <= 0.0f; }),
                 playing_.end());
  blender_.begin(model_->rest_pose());
  for (const Playing& p : playing_) blender_.add(*p.clip, sample_time(p), p.weight, false);
  blender_.finish(1.0f, nullptr, pose_);
  model_->apply_pose(pose_);
}

}  // namespace kl
