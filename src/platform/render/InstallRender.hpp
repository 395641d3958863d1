#pragma once
#include "platform/EngineInternal.hpp"
namespace kl {
class Engine;
// Registers Camera, Light, MeshRenderer and ScreenImage, the texture loader and the RenderSystem.
void install_render(Engine& engine, bool headless);
}  // namespace kl
