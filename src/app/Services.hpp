#pragma once
// Adds the engine services (physics, animation, audio, drawing...) that a run uses.
namespace kl {
class Engine;
void install_services(Engine& engine, bool headless);
}  // namespace kl
