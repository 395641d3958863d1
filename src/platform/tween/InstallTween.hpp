#pragma once
// Adds the tween service (TweenSystem). Tweens behave the same headless and in a window.
namespace kl {
class Engine;
void install_tween(Engine& engine, bool headless);
}  // namespace kl
