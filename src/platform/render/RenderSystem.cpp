/*
 * Each draw step empties the GUI list, takes over the debug lines gathered since the previous one
 * and builds the frame that present() later hands to the backend.
 */
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuilder.hpp"

namespace kl {

void RenderSystem::draw_scene(Engine& engine) {
  gui_.clear();
  gui_.release_kept();
  // Swapping lets the two buffers trade storage; lines added after this wait for the next draw
  // step.
  last_lines_.swap(pending_lines_);
  pending_lines_.clear();
  // The resets come first so that headless runs do not pile up lines.
  if (!backend_ && !building_) return;
  Vec2 size(static_cast<float>(engine.screen_width()), static_cast<float>(engine.screen_height()));
  static const std::vector<DebugLine> kNone;
  build_render_frame(engine.scene(), size, debug_overlay_ ? last_lines_ : kNone, frame_);
}

void RenderSystem::debug_line(Vec3 from, Vec3 to, Vec4 color) { pending_lines_.push_back(DebugLine{from, to, color}); }

Camera* RenderSystem::main_camera(Engine& engine) const {
  Scene* scene = engine.scene();
  return scene ? Camera::main(*scene) : nullptr;
}

void RenderSystem::add_overlay(const DrawList2D* list) {
  if (list && std::find(lists_.begin(), lists_.end(), list) == lists_.end()) lists_.push_back(list);
}

void RenderSystem::present() {
  if (backend_) backend_->draw(frame_, lists_);
}

}  // namespace kl
