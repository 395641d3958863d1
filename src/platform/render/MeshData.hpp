#pragma once
// Mesh data on the CPU: what procedural primitives and glTF models hand to the renderer.
// Vertices carry room for four joint indices and weights (skinned meshes).
//
// Conventions the renderer relies on: triangles wind so that cross(b - a, c - a) points out of
// the front face (clockwise as seen from the front in our left-handed space); back faces are not
// drawn. Texture coordinates are stored as glTF stores them: (0, 0) at the picture's top-left, v
// growing downward. (Material offset and scale count v upward from the bottom, see MeshRenderer.)
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace kl {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};                       // multiplied with the material colour
  std::array<std::uint16_t, 4> joints{};  // indices into the skin's joint list
  Vec4 weights{0.0f};                     // all zero: not skinned
};

struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, three per face, wound as above
  bool skinned = false;
  // Bounds in mesh space (for culling and blob shadows).
  Vec3 bounds_min{0.0f};
  Vec3 bounds_max{0.0f};
  void compute_bounds();
};

}  // namespace kl
