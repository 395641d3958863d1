#pragma once
// The order in which a camera draws its items: opaque ones front to back (the depth test then
// skips hidden pixels early), transparent ones by sort order and then back to front, so that
// nearer glass blends over farther glass.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.hpp"

namespace kl {

// Depth of a point along a camera's forward axis.
inline float view_depth(Vec3 point, Vec3 camera_position, Vec3 camera_forward) {
  return glm::dot(point - camera_position, camera_forward);
}

void sort_opaque(std::vector<std::uint32_t>& order, const std::vector<DrawItem>& items, Vec3 camera_position,
                 Vec3 camera_forward);
void sort_transparent(std::vector<std::uint32_t>& order, const std::vector<DrawItem>& items, Vec3 camera_position,
                      Vec3 camera_forward);

}  // namespace kl
