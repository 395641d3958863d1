/*
 * Runs the animation step in two passes: it gathers the scene's active players in order, then
 * advances each one that still exists and is still active.
 */
#include "platform/anim/AnimationSystem.hpp"

#include <typeindex>

#include "platform/anim/Animator.hpp"
#include "platform/anim/LegacyAnimation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace kl {

void AnimationSystem::animate(Engine& engine, float dt) {
  Scene* scene = engine.scene();
  // Negated so that a NaN step is turned away along with zero and negative ones.
  if (!scene || !(dt > 0.0f)) return;
  if (!animator_type_) {
    animator_type_ = engine.registry().find(std::type_index(typeid(Animator)));
    legacy_type_ = engine.registry().find(std::type_index(typeid(LegacyAnimation)));
  }
  // Collected first: a root-motion receiver may change the hierarchy while we run.
  batch_.clear();
  for (Component* c : scene->ordered_components())
    if ((&c->type() == animator_type_ || &c->type() == legacy_type_) && c->is_active_and_enabled())
      batch_.emplace_back(c, c->life_token());
  for (auto& [c, life] : batch_) {
    // An earlier player's step may have destroyed or disabled this one. The token is tested first
    // because `c` may no longer point at a component.
    if (life.expired() || !c->is_active_and_enabled()) continue;
    if (&c->type() == animator_type_) static_cast<Animator*>(c)->animate(dt);
    else static_cast<LegacyAnimation*>(c)->animate(dt);
  }
}

}  // namespace kl
