/*
 * Finds a mesh's bounding box.
 */
#include "platform/render/MeshData.hpp"

#include <algorithm>

namespace kl {

void MeshData::compute_bounds() {
  if (vertices.empty()) {
    bounds_min = bounds_max = Vec3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of a box that lies away from it.
  bounds_min = bounds_max = vertices[0].position;
  for (const Vertex& v : vertices) {
    bounds_min = glm::min(bounds_min, v.position);
    bounds_max = glm::max(bounds_max, v.position);
  }
}

}  // namespace kl
