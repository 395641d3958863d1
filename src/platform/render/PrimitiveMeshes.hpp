#pragma once
// Procedural meshes, by the names MeshRenderer.primitive takes. Sizes follow the usual engine
// conventions: quad 1 x 1 facing -z, plane 10 x 10 facing +y, cube 1 x 1 x 1, sphere of diameter 1,
// capsule and cylinder of radius 0.5 and height 2 along y; all centred on the origin.
#include <memory>
#include <string_view>

#include "platform/render/MeshData.hpp"

namespace kl {

// The shared mesh of a primitive name; null for an unknown name.
std::shared_ptr<const MeshData> primitive_mesh(std::string_view name);
// Whether `name` is one of "quad", "plane", "cube", "sphere", "capsule", "cylinder".
bool is_primitive_name(std::string_view name);

// Builders (each call makes a fresh mesh).
MeshData make_quad_mesh();
MeshData make_plane_mesh(int subdivisions = 10);
MeshData make_cube_mesh();
MeshData make_sphere_mesh(int segments = 40, int rings = 20);
MeshData make_capsule_mesh(int segments = 40, int cap_rings = 10);
MeshData make_cylinder_mesh(int segments = 40);

}  // namespace kl
