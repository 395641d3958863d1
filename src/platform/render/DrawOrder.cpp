/*
 * Sorts lists of item indices for one camera, leaving the items themselves in place. Both sorts
 * measure depth from the item's centre along the camera's forward axis and settle equal depths by
 * scene order, so ties do not flicker from frame to frame.
 */
#include "platform/render/DrawOrder.hpp"

#include <algorithm>

namespace kl {

void sort_opaque(std::vector<std::uint32_t>& order, const std::vector<DrawItem>& items, Vec3 camera_position,
                 Vec3 camera_forward) {
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    float da = view_depth(items[a].centre, camera_position, camera_forward);
    float db = view_depth(items[b].centre, camera_position, camera_forward);
    if (da != db) return da < db;
    return items[a].scene_order < items[b].scene_order;
  });
}

void sort_transparent(std::vector<std::uint32_t>& order, const std::vector<DrawItem>& items, Vec3 camera_position,
                      Vec3 camera_forward) {
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // sort_order outranks depth: an item with 1 draws after those with 0, even if it is farther
    // away.
    if (items[a].sort_order != items[b].sort_order) return items[a].sort_order < items[b].sort_order;
    float da = view_depth(items[a].centre, camera_position, camera_forward);
    float db = view_depth(items[b].centre, camera_position, camera_forward);
    if (da != db) return da > db;
    return items[a].scene_order < items[b].scene_order;
  });
}

}  // namespace kl
