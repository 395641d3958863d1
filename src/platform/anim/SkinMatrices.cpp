/*
 * Builds skinning matrices from the bones' current world transforms, so a pose applied later does
 * not show in them; a bone without an inverse bind matrix also gets identity.
 */
#include "platform/anim/SkinMatrices.hpp"

#include "platform/core/Transform.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace kl {

void compute_skin_matrices(const MeshRenderer& renderer, std::vector<Mat4>& out) {
  const std::size_t n = renderer.bones.size();
  out.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    Transform* bone = renderer.bones[j].get();
    out[j] = bone && j < renderer.inverse_bind.size() ? bone->local_to_world() * renderer.inverse_bind[j] : Mat4(1.0f);
  }
}

}  // namespace kl
