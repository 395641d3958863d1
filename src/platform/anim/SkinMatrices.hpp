#pragma once
// The joint matrices that pose a skinned mesh: for joint j, bones[j]'s world matrix times
// inverse_bind[j]. A skinned vertex's world position is the weighted sum of these matrices applied to
// its mesh-space position; the mesh object's own transform does not enter (as glTF says).
#include <vector>

#include "platform/core/Math.hpp"

namespace kl {

class MeshRenderer;

// Fills `out` with one matrix per bone (identity for a bone whose object is gone).
void compute_skin_matrices(const MeshRenderer& renderer, std::vector<Mat4>& out);

}  // namespace kl
