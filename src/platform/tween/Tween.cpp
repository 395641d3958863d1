/*
 * Static entry points that hold no state of their own. The three starting calls go through one
 * helper, which finds the engine's TweenSystem and hands the request on. A null object is
 * tolerated throughout: starting logs a warning, stopping does nothing and the query answers
 * false.
 */
#include "platform/tween/Tween.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace kl {

namespace {

// `what` is the public call's name, used only to begin the warning.
void start(Engine& engine, SceneObject* object, TweenKind kind, Vec3 target, float seconds, Ease curve, const char* what) {
  if (!object) {
    engine.log().warning(std::string(what) + ": no object to tween");
    return;
  }
  if (TweenSystem* tweens = engine.system<TweenSystem>())
    tweens->start(engine, *object, kind, target, seconds, curve);
  else
    TweenSystem::apply_now(engine, *object, kind, target);  // no tween service: land at once
}

}  // namespace

void Tween::move_to(Engine& engine, SceneObject* object, Vec3 target, float seconds, Ease curve) {
  start(engine, object, TweenKind::move, target, seconds, curve, "move_to");
}

void Tween::scale_to(Engine& engine, SceneObject* object, Vec3 target, float seconds, Ease curve) {
  start(engine, object, TweenKind::scale, target, seconds, curve, "scale_to");
}

void Tween::fade_to(Engine& engine, SceneObject* object, float alpha, float seconds, Ease curve) {
  // The alpha travels in x so that all three kinds can share one signature; TweenSystem reads it
  // back from there.
  start(engine, object, TweenKind::fade, Vec3(alpha, 0.0f, 0.0f), seconds, curve, "fade_to");
}

void Tween::stop(Engine& engine, const SceneObject* object) {
  if (!object) return;
  if (TweenSystem* tweens = engine.system<TweenSystem>()) tweens->stop(*object);
}

bool Tween::is_running(Engine& engine, const SceneObject* object, TweenKind kind) {
  if (!object) return false;
  TweenSystem* tweens = engine.system<TweenSystem>();
  // Without the service nothing can be under way, because start has already put the object on its
  // target.
  return tweens && tweens->is_running(*object, kind);
}

}  // namespace kl
