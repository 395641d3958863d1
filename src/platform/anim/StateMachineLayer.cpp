/*
 * Plays one layer of an animator controller: states follow their transitions, and weights blend
 * whatever plays. reset must come first, since it sets the controller, layer and clip table that
 * the rest index into. Each step picks at most one transition from the parameters, starts it, then
 * moves time on and ends a fade that is done. A settled layer has one entry in sources_; during a
 * fade target_ comes in while the sources go out, and an interrupted fade can leave several
 * sources. Pose, curves and root motion all read the result through one shared weighting.
 */
#include "platform/anim/StateMachineLayer.hpp"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {
// Float time sums of whole frames land a hair short of a clip's end.
constexpr float kTimeSlack = 1e-4f;
// A state without a clip (or with a clip of one key) lasts one second.
constexpr float kEmptyStateLength = 1.0f;
}  // namespace

// Keeps a pointer to the controller, which must outlive its use here. clips is indexed by state,
// with null for a state without a clip.
void StateMachineLayer::reset(const AnimatorController& controller, std::size_t layer,
                              std::vector<const BoundClip*> clips) {
  controller_ = &controller;
  info_ = &controller.layers[layer];
  clips_ = std::move(clips);
  weight = info_->weight;
  jump_to(info_->default_state, 0.0f);
}

void StateMachineLayer::jump_to(int state, float at) {
  Playing p;
  p.state = state;
  // The start is a share of the state's duration: 0.5 in a 2 second clip starts at 1 second. Equal
  // time and prev_time mean the jump itself yields no root motion and no finished round.
  p.time = p.prev_time = at * duration(state);
  p.start_weight = 1.0f;
  sources_.assign(1, p);
  current_ = 0;
  fading_ = false;
}

float StateMachineLayer::duration(int state) const {
  const BoundClip* c = clips_[static_cast<std::size_t>(state)];
  return c && c->length() > 0.0f ? c->length() : kEmptyStateLength;
}

bool StateMachineLayer::loops(int state) const {
  int l = info_->states[static_cast<std::size_t>(state)].loop;
  if (l >= 0) return l == 1;
  const BoundClip* c = clips_[static_cast<std::size_t>(state)];
  return c && c->clip->loop;
}

float StateMachineLayer::sample_time(const Playing& p) const {
  const BoundClip* c = clips_[static_cast<std::size_t>(p.state)];
  if (!c) return 0.0f;
  float len = c->length();
  if (len <= 0.0f) return 0.0f;
  if (loops(p.state)) {
    float t = std::fmod(p.time, len);
    // fmod keeps the sign, so a negative time needs the shift: -0.5 in a 2 second clip is sampled
    // at 1.5.
    return t < 0.0f ? t + len : t;
  }
  return std::clamp(p.time, 0.0f, len);
}

LayerState StateMachineLayer::info_of(const Playing& p) const {
  LayerState info;
  info.state = &info_->states[static_cast<std::size_t>(p.state)];
  float d = duration(p.state);
  // Not wrapped: 5 seconds into a looping 2 second clip gives 2.5. The length below stays 0
  // without a clip, although the state then lasts kEmptyStateLength.
  info.normalized_time = p.time / d;
  const BoundClip* c = clips_[static_cast<std::size_t>(p.state)];
  info.length = c ? c->length() : 0.0f;
  return info;
}

LayerState StateMachineLayer::current() const { return info_of(sources_[current_]); }

LayerState StateMachineLayer::next() const { return fading_ ? info_of(target_) : LayerState{}; }

bool StateMachineLayer::exit_time_reached(const AnimatorTransition& t, const Playing& p) const {
  if (!t.has_exit_time) return true;
  float d = duration(p.state);
  float now = p.time / d, before = p.prev_time / d;
  if (!loops(p.state)) return now + kTimeSlack >= t.exit_time;
  // A looping state leaves only in the step that passes the exit time (again each round).
  return now + kTimeSlack >= t.exit_time &&
         std::floor(now + kTimeSlack - t.exit_time) > std::floor(before + kTimeSlack - t.exit_time);
}

bool StateMachineLayer::conditions_hold(const AnimatorTransition& t, const std::vector<ParameterValue>& values) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& v = values[static_cast<std::size_t>(c.parameter)];
    bool ok = true;
    switch (controller_->parameters[static_cast<std::size_t>(c.parameter)].type) {
      case ParameterType::integer:
        switch (c.op) {
          case AnimatorCondition::Op::equals: ok = v.i == c.int_value; break;
          case AnimatorCondition::Op::not_equals: ok = v.i != c.int_value; break;
          case AnimatorCondition::Op::greater: ok = v.i > c.int_value; break;
          case AnimatorCondition::Op::less: ok = v.i < c.int_value; break;
          default: ok = false; break;
        }
        break;
      case ParameterType::real:
        ok = c.op == AnimatorCondition::Op::greater ? v.f > c.float_value : v.f < c.float_value;
        break;
      case ParameterType::boolean:
        ok = c.op == AnimatorCondition::Op::is_true ? v.b : !v.b;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool StateMachineLayer::allows_any_state(const AnimatorState& from, int to) {
  if (from.any_state_only.empty()) return true;
  return std::find(from.any_state_only.begin(), from.any_state_only.end(), to) != from.any_state_only.end();
}

const AnimatorTransition* StateMachineLayer::pick(const std::vector<ParameterValue>& values) const {
  // List order is priority: the first transition that passes wins, and those of any state are
  // asked before the state's own.
  const Playing& cur = sources_[current_];
  if (!fading_) {
    const AnimatorState& st = info_->states[static_cast<std::size_t>(cur.state)];
    // The tests are pure: the one that fails most often (the conditions) goes first.
    if (st.any_state)
      for (const AnimatorTransition& t : info_->any_state) {
        if (!t.to_self && t.to == cur.state) continue;
        if (!conditions_hold(t, values) || !allows_any_state(st, t.to)) continue;
        if (exit_time_reached(t, cur)) return &t;
      }
    for (const AnimatorTransition& t : st.transitions)
      if (exit_time_reached(t, cur) && conditions_hold(t, values)) return &t;
    return nullptr;
  }
  // While a transition runs, only transitions marked "interrupt" may cut in: those of any state and
  // those of the state being entered.
  const AnimatorState& next_state = info_->states[static_cast<std::size_t>(target_.state)];
  if (next_state.any_state)
    for (const AnimatorTransition& t : info_->any_state) {
      if (!t.interrupt) continue;
      if (!t.to_self && (t.to == target_.state || t.to == cur.state)) continue;
      if (!allows_any_state(next_state, t.to)) continue;
      // Exit times are measured on the state being entered, not on the one fading out.
      if (exit_time_reached(t, target_) && conditions_hold(t, values)) return &t;
    }
  for (const AnimatorTransition& t : next_state.transitions) {
    if (!t.interrupt) continue;
    if (exit_time_reached(t, target_) && conditions_hold(t, values)) return &t;
  }
  return nullptr;
}

float StateMachineLayer::progress() const {
  if (!fading_ || fade_duration_ <= 0.0f) return 1.0f;
  return std::clamp(fade_elapsed_ / fade_duration_, 0.0f, 1.0f);
}

bool StateMachineLayer::begin(const AnimatorTransition& t) {
  Playing in;
  in.state = t.to;
  in.time = in.prev_time = t.offset * duration(t.to);
  in.start_weight = 0.0f;
  // A cut drops everything that plays, a running fade included; returning true tells step that the
  // state changed at once.
  if (t.fade <= 0.0f) {
    in.start_weight = 1.0f;
    sources_.assign(1, in);
    current_ = 0;
    fading_ = false;
    return true;
  }
  if (fading_) {
    // Interrupted: everything that plays now fades out from the weight it has reached.
    float p = progress();
    // Cut in at progress 0.25, a lone source goes from 1 to 0.75 and the old target joins with
    // 0.25, so the shares still add up to 1 and the mix does not jump.
    for (Playing& s : sources_) s.start_weight *= 1.0f - p;
    target_.start_weight = p;
    sources_.push_back(target_);
    std::vector<Playing> kept;
    std::size_t new_current = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      // Sources below a thousandth are dropped so that repeated interruptions do not pile up
      // entries. The current one stays whatever its weight, because current() reads it, and its
      // index has to follow it as the list shrinks.
      if (i != current_ && sources_[i].start_weight < 1e-3f) continue;
      if (i == current_) new_current = kept.size();
      kept.push_back(sources_[i]);
    }
    sources_ = std::move(kept);
    current_ = new_current;
  }
  target_ = in;
  fading_ = true;
  fade_elapsed_ = 0.0f;
  fade_duration_ = t.fade;
  return false;
}

void StateMachineLayer::write(const std::vector<ParameterWrite>& writes, std::vector<ParameterValue>& values) const {
  for (const ParameterWrite& w : writes) {
    ParameterValue& v = values[static_cast<std::size_t>(w.parameter)];
    switch (controller_->parameters[static_cast<std::size_t>(w.parameter)].type) {
      case ParameterType::integer: v.i = w.int_value; break;
      case ParameterType::boolean: v.b = w.bool_value; break;
      case ParameterType::real: v.f = w.float_value; break;
    }
  }
}

bool StateMachineLayer::came_round(const Playing& p) const {
  if (!loops(p.state)) return false;
  const float d = duration(p.state);
  // The slack on both sides counts 1.99995 rounds as 2 now and keeps the next step from counting
  // it again.
  return std::floor(p.time / d + kTimeSlack) > std::floor(p.prev_time / d + kTimeSlack);
}

bool StateMachineLayer::step(float dt, float speed, std::vector<ParameterValue>& values) {
  bool changed = false;
  snapped_ = false;
  // Chosen before time moves, so exit times are tested on the span of the previous step. The
  // set_on_exit writes come after the choice and can only affect a later one.
  if (const AnimatorTransition* t = pick(values)) {
    // The state that ends is the one being entered when a transition cuts into a fade.
    const int leaving = fading_ ? target_.state : sources_[current_].state;
    changed = begin(*t);
    snapped_ = changed;
    write(info_->states[static_cast<std::size_t>(leaving)].set_on_exit, values);
  }
  auto advance = [&](Playing& p) {
    p.prev_time = p.time;
    p.time += dt * speed * info_->states[static_cast<std::size_t>(p.state)].speed;
  };
  for (Playing& s : sources_) advance(s);
  if (fading_) {
    advance(target_);
    // The fade follows the speed passed in but not the state's own speed. One no longer than this
    // step starts and finishes within the same call.
    fade_elapsed_ += dt * speed;
    if (fade_elapsed_ + 1e-6f >= fade_duration_) {
      target_.start_weight = 1.0f;
      sources_.assign(1, target_);
      current_ = 0;
      fading_ = false;
      changed = true;
    }
  }
  // The loop of the state that plays on (not one being left) came round in this step.
  if (!fading_) {
    const Playing& cur = sources_[current_];
    const auto& cycle = info_->states[static_cast<std::size_t>(cur.state)].set_on_cycle;
    if (!cycle.empty() && came_round(cur)) write(cycle, values);
  }
  return changed;
}

template <class F>
void StateMachineLayer::for_each_weighted(F&& f) const {
  float p = progress();
  // start_weight is the share held when the fade began: 0.75 and 0.25 at progress 0.5 give 0.375
  // and 0.125, and target_ takes the other 0.5.
  for (const Playing& s : sources_) f(s, fading_ ? s.start_weight * (1.0f - p) : s.start_weight);
  if (fading_) f(target_, p);
}

void StateMachineLayer::contribute(PoseBlender& blender, bool pin_root_xz) const {
  for_each_weighted([&](const Playing& p, float w) {
    const BoundClip* c = clips_[static_cast<std::size_t>(p.state)];
    // A state without a clip still adds its share, which leaves that part of the mix to the pose
    // below.
    if (c) blender.add(*c, sample_time(p), w, pin_root_xz);
    else blender.add_nothing(w);
  });
}

float StateMachineLayer::curve_value(const std::string& curve, float fallback) const {
  float sum = 0.0f, total = 0.0f;
  for_each_weighted([&](const Playing& p, float w) {
    const BoundClip* c = clips_[static_cast<std::size_t>(p.state)];
    const FloatCurve* fc = c ? c->clip->curve(curve) : nullptr;
    sum += w * (fc ? fc->sample(sample_time(p)) : fallback);
    total += w;
  });
  return total > 0.0f ? sum / total : fallback;
}

Vec3 StateMachineLayer::unwrapped_root(const Playing& p, float t) const {
  const BoundClip* c = clips_[static_cast<std::size_t>(p.state)];
  if (!c || c->root_track < 0) return Vec3(0.0f);
  float len = c->length();
  if (len <= 0.0f) return c->root_translation(0.0f);
  if (!loops(p.state)) return c->root_translation(std::clamp(t, 0.0f, len));
  // Each finished round adds the distance one round covers.
  float rounds = std::floor(t / len);
  // At 5 seconds into a 2 second clip that covers 3 units, two rounds give 6 units and the rest is
  // read at 1 second, so the root does not jump back when the clip wraps.
  Vec3 per_round = c->root_translation(len) - c->root_translation(0.0f);
  return per_round * rounds + c->root_translation(t - rounds * len);
}

Vec3 StateMachineLayer::root_delta() const {
  Vec3 d(0.0f);
  for_each_weighted([&](const Playing& p, float w) { d += (unwrapped_root(p, p.time) - unwrapped_root(p, p.prev_time)) * w; });
  return d;
}

}  // namespace kl
