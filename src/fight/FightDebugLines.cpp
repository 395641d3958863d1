#include "fight/FightDebugLines.hpp"

// Only the renderer's side: its line type and the physics one must not meet in one file.
#include "platform/core/Engine.hpp"
#include "platform/render/RenderSystem.hpp"

namespace kl {

void FightDebugLines::line(Engine& engine, Vec3 from, Vec3 to, Vec4 color) {
  if (RenderSystem* r = engine.system<RenderSystem>()) r->debug_line(from, to, color);
}

}  // namespace kl
