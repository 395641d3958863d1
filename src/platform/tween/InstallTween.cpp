/*
 * Gives the engine a new TweenSystem to own, with or without a window.
 */
#include "platform/tween/InstallTween.hpp"

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace kl {

void install_tween(Engine& engine, bool headless) {
  (void)headless;
  engine.add_system(std::make_unique<TweenSystem>());
}

}  // namespace kl
