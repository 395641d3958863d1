#include "platform/render/PrimitiveMeshes.hpp"

#include <array>
#include <cmath>

namespace kl {

namespace {

constexpr float kPi = 3.14159265358979f;

// `uv` with v upward (as the shapes are laid out); stored with v downward, as meshes keep them.
Vertex vertex(Vec3 p, Vec3 n, Vec2 uv) {
  Vertex v;
  v.position = p;
  v.normal = n;
  v.uv = Vec2(uv.x, 1.0f - uv.y);
  return v;
}

std::uint32_t index_of(const MeshData& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// Triangles wind so that cross(b - a, c - a) points out of the front face (the normals' side).
void add_triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3& pa = m.vertices[a].position;
  Vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  Vec3 normal = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)`, u and v in 0..1.
template <class At>
void add_grid(MeshData& m, int columns, int rows, At&& at) {
  std::uint32_t base = index_of(m);
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      m.vertices.push_back(at(static_cast<float>(c) / static_cast<float>(columns), static_cast<float>(r) / static_cast<float>(rows)));
  auto id = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Skip the triangle that collapses at a pole (both top or both bottom corners coincide).
      bool bottom_collapsed = glm::length(m.vertices[id(c, r)].position - m.vertices[id(c + 1, r)].position) < 1e-7f;
      bool top_collapsed = glm::length(m.vertices[id(c, r + 1)].position - m.vertices[id(c + 1, r + 1)].position) < 1e-7f;
      if (!bottom_collapsed) add_triangle(m, id(c, r), id(c + 1, r), id(c + 1, r + 1));
      if (!top_collapsed) add_triangle(m, id(c, r), id(c + 1, r + 1), id(c, r + 1));
    }
}

// A surface of revolution about y: profile(v) gives radius, height and the normal's (radial, y) parts.
struct ProfilePoint {
  float radius;
  float y;
  float normal_radial;
  float normal_y;
};

template <class Profile>
void add_lathe(MeshData& m, int segments, int rows, Profile&& profile, float v_from, float v_to) {
  add_grid(m, segments, rows, [&](float u, float v) {
    ProfilePoint p = profile(v);
    float a = u * 2.0f * kPi;
    Vec3 radial(std::sin(a), 0.0f, std::cos(a));
    Vec3 n = radial * p.normal_radial + Vec3(0.0f, p.normal_y, 0.0f);
    return vertex(radial * p.radius + Vec3(0.0f, p.y, 0.0f), glm::normalize(n), Vec2(u, v_from + (v_to - v_from) * v));
  });
}

void add_disc(MeshData& m, int segments, float y, float radius, float normal_y) {
  std::uint32_t centre = index_of(m);
  m.vertices.push_back(vertex(Vec3(0.0f, y, 0.0f), Vec3(0.0f, normal_y, 0.0f), Vec2(0.5f)));
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
    Vec3 p(std::sin(a) * radius, y, std::cos(a) * radius);
    m.vertices.push_back(vertex(p, Vec3(0.0f, normal_y, 0.0f), Vec2(0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f)));
  }
  for (int s = 0; s < segments; ++s)
    add_triangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
}

MeshData finish(MeshData m, const char* name) {
  m.name = name;
  m.compute_bounds();
  return m;
}

}  // namespace

MeshData make_quad_mesh() {
  MeshData m;
  add_grid(m, 1, 1, [](float u, float v) { return vertex(Vec3(u - 0.5f, v - 0.5f, 0.0f), Vec3(0.0f, 0.0f, -1.0f), Vec2(u, v)); });
  return finish(std::move(m), "quad");
}

MeshData make_plane_mesh(int subdivisions) {
  MeshData m;
  add_grid(m, subdivisions, subdivisions,
           [](float u, float v) { return vertex(Vec3(u * 10.0f - 5.0f, 0.0f, v * 10.0f - 5.0f), Vec3(0.0f, 1.0f, 0.0f), Vec2(u, v)); });
  return finish(std::move(m), "plane");
}

MeshData make_cube_mesh() {
  MeshData m;
  // Each face: its normal and two axes across it (u grows along `right`, v along `up`).
  struct Face {
    Vec3 normal, right, up;
  };
  const std::array<Face, 6> faces = {{
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, seen from -z
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  }};
  for (const Face& f : faces)
    add_grid(m, 1, 1, [&](float u, float v) {
      return vertex(f.normal * 0.5f + f.right * (u - 0.5f) + f.up * (v - 0.5f), f.normal, Vec2(u, v));
    });
  return finish(std::move(m), "cube");
}

MeshData make_sphere_mesh(int segments, int rings) {
  MeshData m;
  add_lathe(
      m, segments, rings,
      [](float v) {
        float a = (v - 0.5f) * kPi;  // from the south pole up
        return ProfilePoint{std::cos(a) * 0.5f, std::sin(a) * 0.5f, std::cos(a), std::sin(a)};
      },
      0.0f, 1.0f);
  return finish(std::move(m), "sphere");
}

MeshData make_capsule_mesh(int segments, int cap_rings) {
  MeshData m;
  const float r = 0.5f, half_body = 0.5f;
  // One continuous profile: bottom cap, straight side, top cap. v runs 0..1 along the whole height.
  int rows = cap_rings * 2 + 1;
  add_lathe(
      m, segments, rows,
      [&](float v) {
        float row = v * static_cast<float>(rows);
        auto cr = static_cast<float>(cap_rings);
        if (row <= cr) {  // bottom cap
          float a = (row / cr - 1.0f) * kPi * 0.5f;
          return ProfilePoint{std::cos(a) * r, -half_body + std::sin(a) * r, std::cos(a), std::sin(a)};
        }
        if (row >= cr + 1.0f) {  // top cap
          float a = (row - cr - 1.0f) / cr * kPi * 0.5f;
          return ProfilePoint{std::cos(a) * r, half_body + std::sin(a) * r, std::cos(a), std::sin(a)};
        }
        float t = row - cr;  // the straight part
        return ProfilePoint{r, -half_body + t * 2.0f * half_body, 1.0f, 0.0f};
      },
      0.0f, 1.0f);
  return finish(std::move(m), "capsule");
}

MeshData make_cylinder_mesh(int segments) {
  MeshData m;
  add_lathe(m, segments, 1, [](float v) { return ProfilePoint{0.5f, v * 2.0f - 1.0f, 1.0f, 0.0f}; }, 0.0f, 1.0f);
  add_disc(m, segments, 1.0f, 0.5f, 1.0f);
  add_disc(m, segments, -1.0f, 0.5f, -1.0f);
  return finish(std::move(m), "cylinder");
}

bool is_primitive_name(std::string_view name) {
  return name == "quad" || name == "plane" || name == "cube" || name == "sphere" || name == "capsule" || name == "cylinder";
}

std::shared_ptr<const MeshData> primitive_mesh(std::string_view name) {
  // Made once, shared by every renderer that names them.
  static const std::shared_ptr<const MeshData> quad = std::make_shared<const MeshData>(make_quad_mesh());
  static const std::shared_ptr<const MeshData> plane = std::make_shared<const MeshData>(make_plane_mesh());
  static const std::shared_ptr<const MeshData> cube = std::make_shared<const MeshData>(make_cube_mesh());
  static const std::shared_ptr<const MeshData> sphere = std::make_shared<const MeshData>(make_sphere_mesh());
  static const std::shared_ptr<const MeshData> capsule = std::make_shared<const MeshData>(make_capsule_mesh());
  static const std::shared_ptr<const MeshData> cylinder = std::make_shared<const MeshData>(make_cylinder_mesh());
  if (name == "quad") return quad;
  if (name == "plane") return plane;
  if (name == "cube") return cube;
  if (name == "sphere") return sphere;
  if (name == "capsule") return capsule;
  if (name == "cylinder") return cylinder;
  return nullptr;
}

}  // namespace kl
