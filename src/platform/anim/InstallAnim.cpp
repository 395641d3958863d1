/*
 * Hooks animation into an engine: component types go into its registry, loaders for models and
 * animator controllers into its asset store, and one AnimationSystem into its systems. It keeps no
 * state of its own, and `headless` changes nothing here.
 */
#include "platform/anim/InstallAnim.hpp"

#include <memory>
#include <typeindex>

#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/LegacyAnimation.hpp"
#include "platform/anim/ModelAsset.hpp"
#include "platform/anim/SkinnedModel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace kl {

void install_anim(Engine& engine, bool headless) {
  (void)headless;
  ComponentRegistry& reg = engine.registry();
  reg.add<SkinnedModel>().set_builds_children(true);
  reg.add<Animator>();
  reg.add<LegacyAnimation>();
  // Models add renderers to their mesh nodes; the render service normally registers the type.
  if (!reg.find(std::type_index(typeid(MeshRenderer)))) reg.add<MeshRenderer>();
  engine.assets().register_loader(ModelAsset::kKind, &ModelAsset::load);
  engine.assets().register_loader(AnimatorController::kKind, &AnimatorController::load);
  // The unique_ptr hands ownership to the engine, so nothing here keeps a pointer to the system.
  engine.add_system(std::make_unique<AnimationSystem>());
}

}  // namespace kl
