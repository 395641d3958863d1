#pragma once
// Adds the tween service (TweenSystem). Tweens behave the same headless and in a window.
#include "platform/EngineInternal.hpp"
namespace kl {
class Engine;
void install_tween(Engine& engine, bool headless);
}  // namespace kl
