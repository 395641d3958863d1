/*
 * Computes a renderer's joint matrices from its bones' current world transforms, adding them after
 * whatever the list already holds.
 */
#include "platform/render/SkinMatrices.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace kl {

std::size_t append_skin_matrices(const MeshRenderer& renderer, std::vector<Mat4>& out) {
  std::size_t count = std::min(renderer.bones.size(), kMaxSkinJoints);
  Mat4 world_to_renderer = renderer.object().transform().world_to_local();
  for (std::size_t i = 0; i < count; ++i) {
    Transform* bone = renderer.bones[i].get();
    if (!bone || i >= renderer.inverse_bind.size()) {
      // An identity still fills the slot, so later joints keep their indices.
      out.emplace_back(1.0f);
      continue;
    }
    out.push_back(world_to_renderer * bone->local_to_world() * renderer.inverse_bind[i]);
  }
  return count;
}

}  // namespace kl
