#pragma once
// Adds the system service. Headless runs start no browser and have no camera; a window run uses
// the platform's own (xdg-open and V4L2 on Linux).
namespace kl {
class Engine;
void install_system(Engine& engine, bool headless);
}  // namespace kl
