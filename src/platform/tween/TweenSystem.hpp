#pragma once
// The tween service: runs every move, scale and fade under way, in the animation step of each
// frame with the scaled frame time. Tweens are kept in the order they started.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"

namespace kl {

class Fadeable;
class SceneObject;

class TweenSystem : public EngineSystem {
 public:
  const char* name() const override { return "tween"; }

  // Starts a tween, replacing one of the same kind on the same object. `target` is a position or a
  // scale; for a fade its x is the alpha.
  void start(Engine& engine, SceneObject& object, TweenKind kind, Vec3 target, float seconds, Ease curve);
  void stop(const SceneObject& object);
  bool is_running(const SceneObject& object, TweenKind kind) const;
  // Tweens under way.
  std::size_t count() const { return tweens_.size(); }

  void animate(Engine& engine, float dt) override;
  void scene_unloading(Engine& engine, Scene& scene) override;

  // Puts the object at the tween's end value (used for tweens of no length).
  static void apply_now(Engine& engine, SceneObject& object, TweenKind kind, Vec3 target);

 private:
  struct FadeTarget {
    Fadeable* fadeable;
    std::weak_ptr<const void> life;
    float from;
  };
  struct Active {
    TweenKind kind;
    SceneObject* object;
    std::weak_ptr<const void> life;
    Vec3 from;
    Vec3 to;
    std::vector<FadeTarget> fades;
    double elapsed = 0.0;
    double duration = 0.0;
    Ease curve = Ease::linear;
  };
  static std::vector<FadeTarget> fade_targets(SceneObject& object);
  // Writes the value `f` (eased fraction) of the way; false when the object is gone.
  static bool apply(Active& t, float f, bool done);
  std::vector<Active> tweens_;
};

}  // namespace kl
