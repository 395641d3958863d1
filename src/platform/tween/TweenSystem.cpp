/*
 * Keeps the running tweens in one list and advances them on each animate call. start drops any
 * rival tween, records the present value as the starting point and appends an entry; animate turns
 * elapsed time into an eased fraction, lets apply write it to the object, and removes entries that
 * are done or whose object is gone. Objects and fadeables are held as raw pointers, each paired
 * with a life token that must be checked before the pointer is used.
 */
#include "platform/tween/TweenSystem.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/tween/Fadeable.hpp"

namespace kl {

namespace {
// Frame times are sums of floats: a tween counts as done within this much of its length.
constexpr double kTimeSlack = 1e-6;

// Walks the object and all its descendants, depth first. The token comes from the component, since
// a single component can go while the object lives on.
void collect_fadeables(SceneObject& o, std::vector<std::pair<Fadeable*, std::weak_ptr<const void>>>& out) {
  for (auto& c : o.components())
    if (auto* f = dynamic_cast<Fadeable*>(c.get())) out.emplace_back(f, c->life_token());
  for (SceneObject* child : o.children()) collect_fadeables(*child, out);
}
}  // namespace

std::vector<TweenSystem::FadeTarget> TweenSystem::fade_targets(SceneObject& object) {
  std::vector<std::pair<Fadeable*, std::weak_ptr<const void>>> found;
  collect_fadeables(object, found);
  std::vector<FadeTarget> out;
  // Each fadeable keeps its own starting alpha: pieces at 1.0 and 0.5 fading linearly to 0 stand
  // at 0.5 and 0.25 halfway.
  for (auto& [f, life] : found) out.push_back(FadeTarget{f, life, f->alpha()});
  return out;
}

void TweenSystem::apply_now(Engine& engine, SceneObject& object, TweenKind kind, Vec3 target) {
  switch (kind) {
    case TweenKind::move:
      object.transform().set_position(target);
      break;
    case TweenKind::scale:
      object.transform().set_local_scale(target);
      break;
    case TweenKind::fade: {
      auto fades = fade_targets(object);
      if (fades.empty()) engine.log().warning("fade_to on '" + object.path() + "': nothing on it can fade");
      for (auto& f : fades) f.fadeable->set_alpha(target.x);
      break;
    }
  }
}

void TweenSystem::start(Engine& engine, SceneObject& object, TweenKind kind, Vec3 target, float seconds, Ease curve) {
  // Happens before the length is looked at, so even a zero-length call ends the older tween, which
  // would otherwise pull the object off its target again.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Active& t) { return t.object == &object && t.kind == kind; }),
                tweens_.end());
  // Written as a negated test so that a NaN length also lands at once.
  if (!(seconds > 0.0f)) {
    apply_now(engine, object, kind, target);
    return;
  }
  Active t;
  t.kind = kind;
  t.object = &object;
  t.life = object.life_token();
  t.to = target;
  t.duration = seconds;
  t.curve = curve;
  switch (kind) {
    case TweenKind::move:
      t.from = object.transform().position();
      break;
    case TweenKind::scale:
      t.from = object.transform().local_scale();
      break;
    case TweenKind::fade:
      t.fades = fade_targets(object);
      if (t.fades.empty()) {
        engine.log().warning("fade_to on '" + object.path() + "': nothing on it can fade");
        return;
      }
      break;
  }
  tweens_.push_back(std::move(t));
}

void TweenSystem::stop(const SceneObject& object) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Active& t) { return t.object == &object; }),
                tweens_.end());
}

bool TweenSystem::is_running(const SceneObject& object, TweenKind kind) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Active& t) {
    return t.object == &object && t.kind == kind && !t.life.expired() && !t.object->is_destroyed();
  });
}

bool TweenSystem::apply(Active& t, float f, bool done) {
  // The order counts: an expired token means the object pointer may dangle, so is_destroyed can
  // only be asked afterwards.
  if (t.life.expired() || t.object->is_destroyed()) return false;
  Transform& tr = t.object->transform();
  // The last step writes the target itself, not a sum that may miss it by a rounding.
  switch (t.kind) {
    case TweenKind::move:
      tr.set_position(done ? t.to : t.from + (t.to - t.from) * f);
      break;
    case TweenKind::scale:
      tr.set_local_scale(done ? t.to : t.from + (t.to - t.from) * f);
      break;
    case TweenKind::fade:
      for (auto& fade : t.fades)
        if (!fade.life.expired()) fade.fadeable->set_alpha(done ? t.to.x : fade.from + (t.to.x - fade.from) * f);
      break;
  }
  return true;
}

void TweenSystem::animate(Engine&, float dt) {
  if (tweens_.empty()) return;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Active& t = tweens_[i];
    t.elapsed += dt;
    // For a 1-second tween, 0.9999995 seconds elapsed already counts as done.
    const bool done = t.elapsed + kTimeSlack >= t.duration;
    const float f = done ? 1.0f : ease(t.curve, static_cast<float>(t.elapsed / t.duration));
    const bool alive = apply(t, f, done);
    if (alive && !done) {
      // Survivors slide down over finished entries, which keeps their order. If the first of three
      // is done, the others move to slots 0 and 1, keep ends at 2 and the erase drops the last
      // slot. The test avoids moving an entry onto itself.
      if (keep != i) tweens_[keep] = std::move(t);
      ++keep;
    }
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(keep), tweens_.end());
}

void TweenSystem::scene_unloading(Engine&, Scene&) { tweens_.clear(); }

}  // namespace kl
