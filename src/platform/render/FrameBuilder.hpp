#pragma once
// Turns the scene into a RenderFrame: its cameras, its light, every shown mesh renderer (posed,
// sorted per camera), blob shadows under shadow casters and the screen-space picture elements.
#include "platform/EngineInternal.hpp"
#include <vector>

#include "platform/render/RenderFrame.hpp"

namespace kl {

class Scene;

// Rebuilds `out` for a screen of `screen_size` pixels (a null scene gives a frame with no camera).
// `debug_lines` are drawn by the main camera; pass an empty list when the overlay is off.
void build_render_frame(Scene* scene, Vec2 screen_size, const std::vector<DebugLine>& debug_lines, RenderFrame& out);

// The shadow blobs of casters whose world bounds are given (for a posed character: the width of
// its lower body, the height of all of it), merged where one stands over another.
std::vector<BlobShadow> blob_shadows(const std::vector<std::pair<Vec3, Vec3>>& caster_bounds, const std::vector<int>& layers,
                                     float strength);

}  // namespace kl
