#pragma once
// Moves, scales and fades an object to a target over a time, in scaled game time (time scale 0
// holds every tween). Callable from any component:
//
//   Tween::scale_to(engine(), Win_Tex.get(), Vec3(9, 3, 0.1f), 1.0f);
//   Tween::fade_to(engine(), Win_Tex.get(), 0.0f, 2.0f);
//
// - A tween starts from where the object stands at the call and advances in each frame's animation
//   step, that frame included: a 1-second tween started in a frame step at 60 frames a second sits
//   exactly on its target after the 60th animation step.
// - A new tween of the same kind on the same object replaces the old one, from where it had got to;
//   tweens of different kinds run side by side.
// - A tween of 0 seconds (or less) puts the object on its target at once.
// - A tween on an object that is destroyed ends quietly. Hidden objects keep tweening.
// - Fading drives the alpha of every Fadeable component (MeshRenderer, ...) on the object and below it.
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"

namespace kl {

class Engine;
class SceneObject;

enum class TweenKind { move, scale, fade };

class Tween {
 public:
  // World position to `target` over `seconds`.
  static void move_to(Engine& engine, SceneObject* object, Vec3 target, float seconds, Ease curve = Ease::in_out_sine);
  // Local scale to `target` over `seconds`.
  static void scale_to(Engine& engine, SceneObject* object, Vec3 target, float seconds, Ease curve = Ease::out_back);
  // Alpha (0 transparent .. 1 opaque) to `alpha` over `seconds`.
  static void fade_to(Engine& engine, SceneObject* object, float alpha, float seconds, Ease curve = Ease::linear);
  // Ends the object's tweens where they stand.
  static void stop(Engine& engine, const SceneObject* object);
  // A tween of that kind is under way on the object.
  static bool is_running(Engine& engine, const SceneObject* object, TweenKind kind);
};

}  // namespace kl
