#pragma once
// The joint matrices of a skinned mesh renderer for this frame: for joint i,
//   inverse(renderer world) x bone[i] world x inverse_bind[i],
// which takes a vertex from mesh space to the posed mesh in the renderer's own space, so the
// renderer's world matrix then places it like any other mesh.
#include <cstddef>
#include <vector>

#include "platform/core/Math.hpp"

namespace kl {

class MeshRenderer;

// The most joints one skinned mesh can have (the shader's uniform budget).
constexpr std::size_t kMaxSkinJoints = 64;

// Appends the renderer's joint matrices to `out` (at most kMaxSkinJoints; a missing bone or
// inverse bind counts as the rest pose). Returns how many it appended.
std::size_t append_skin_matrices(const MeshRenderer& renderer, std::vector<Mat4>& out);

}  // namespace kl
