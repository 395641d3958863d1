/*
 * Checks the built-in meshes that primitive_mesh returns by name. One loop holds each row of a
 * table of expected bounds, volumes and normal directions against its mesh, so a new row is tested
 * without further code. The flat shapes also have their exact counts checked, and the quad its
 * texture orientation. Unknown names are tried both directly and through a scene load, whose error
 * has to name the object and the value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

constexpr float kPi = 3.14159265f;

// Signed volume enclosed by the triangles: positive exactly when the surface is closed and every
// face winds with its front outward.
float enclosed_volume(const MeshData& m) {
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    // Each triangle forms a tetrahedron with the origin, of signed volume dot(a, cross(b, c)) / 6.
    // On a closed surface the parts outside the solid cancel, wherever the origin lies.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// core is a plain function pointer, so the lambdas in the table cannot capture anything.
struct PrimitiveCase {
  const char* name;
  Vec3 bounds_min, bounds_max;
  float volume;  // 0: an open surface
  // The point of the shape's core nearest to p: normals point away from it.
  Vec3 (*core)(Vec3 p);
};

// The flat shapes put their core one unit behind the surface, which makes the quad face -z and the
// plane +y. The capsule's volume is a cylinder of radius 0.5 and length 1 plus a sphere of that
// radius, about 0.785 + 0.524 = 1.309. The cylinder's core stops at 0.99, just short of its caps
// at 1, so that the caps have a direction to face.
const PrimitiveCase kPrimitives[] = {
    {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0.0f, [](Vec3 p) { return Vec3(p.x, p.y, 1.0f); }},
    {"plane", {-5, 0, -5}, {5, 0, 5}, 0.0f, [](Vec3 p) { return Vec3(p.x, -1.0f, p.z); }},
    {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f, [](Vec3) { return Vec3(0.0f); }},
    {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4.0f / 3.0f * kPi * 0.125f, [](Vec3) { return Vec3(0.0f); }},
    {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f,
     [](Vec3 p) { return Vec3(0.0f, std::clamp(p.y, -0.5f, 0.5f), 0.0f); }},
    {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi * 0.25f * 2.0f,
     [](Vec3 p) { return Vec3(0.0f, std::clamp(p.y, -0.99f, 0.99f), 0.0f); }},
};

TEST(PrimitiveMeshTest, EveryPrimitiveIsWellFormed) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    auto mesh = primitive_mesh(c.name);
    ASSERT_TRUE(mesh);
    const MeshData& m = *mesh;
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_FALSE(m.skinned);
    // Stops the test here on a bad index, before the loops below use the indices to reach into the
    // vertices.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(m.bounds_min[axis], c.bounds_min[axis], 1e-4f);
      EXPECT_NEAR(m.bounds_max[axis], c.bounds_max[axis], 1e-4f);
    }
    for (const Vertex& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      EXPECT_GE(v.uv.y, 0.0f);
      EXPECT_LE(v.uv.y, 1.0f);
      EXPECT_EQ(v.weights, Vec4(0.0f));
    }
    int inward = 0, against_winding = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
      // Its length is twice the triangle's area, so 0 means the corners coincide or lie on one
      // line; its direction follows from the winding.
      Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      EXPECT_GT(glm::length(face), 0.0f) << "a degenerate triangle at index " << i;
      Vec3 centre = (a.position + b.position + d.position) / 3.0f;
      Vec3 normal = a.normal + b.normal + d.normal;
      // Counted here and checked after the loop, so a mesh that is inside out gives one message
      // and not one per triangle.
      if (glm::dot(face, normal) <= 0.0f) ++against_winding;
      if (glm::dot(normal, centre - c.core(centre)) <= 0.0f) ++inward;
    }
    EXPECT_EQ(against_winding, 0) << "triangles whose front is not their normals' side";
    EXPECT_EQ(inward, 0) << "triangles facing into the shape";
    if (c.volume > 0.0f) {
      // Flat facets cut slightly inside a round surface, so the volume may differ by 2 percent.
      // Open shapes have volume 0 in the table and skip this.
      EXPECT_NEAR(enclosed_volume(m), c.volume, c.volume * 0.02f) << "not a closed outward surface";
    }
  }
}

TEST(PrimitiveMeshTest, CountsAndFacingsOfTheFlatOnes) {
  auto quad = primitive_mesh("quad");
  EXPECT_EQ(quad->vertices.size(), 4u);
  EXPECT_EQ(quad->indices.size(), 6u);
  for (const Vertex& v : quad->vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1)) << "a quad faces a camera looking along +z";
  auto plane = primitive_mesh("plane");
  // 121 is 11 * 11 corners; the 10 * 10 cells between them take two triangles each, which makes
  // 600 indices.
  EXPECT_EQ(plane->vertices.size(), 121u);
  EXPECT_EQ(plane->indices.size(), 600u);
  auto cube = primitive_mesh("cube");
  EXPECT_EQ(cube->vertices.size(), 24u) << "flat faces: four corners each";
  EXPECT_EQ(cube->indices.size(), 36u);
  // Textures read upright: the picture's top-left, uv (0, 0), at the top-left of the quad as a
  // camera looking along +z sees it.
  for (const Vertex& v : quad->vertices) EXPECT_EQ(v.uv, Vec2(v.position.x + 0.5f, 0.5f - v.position.y));
}

TEST(PrimitiveMeshTest, NamesOutsideTheListAreRefusedAtLoad) {
  EXPECT_EQ(primitive_mesh("torus"), nullptr);
  EXPECT_EQ(primitive_mesh("Cube"), nullptr);
  // Both calls return the same object, so whoever wants to alter a primitive has to copy it first.
  EXPECT_EQ(primitive_mesh("sphere"), primitive_mesh("sphere")) << "one shared mesh per name";
  test::TestEngine t;
  t.write_scenes({{"Bad", R"({"objects": [{"name": "Donut", "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "torus"}}]}]})"}});
  Status s = t.engine->scenes().load_now("Bad");
  ASSERT_FALSE(s.is_ok());
  EXPECT_NE(s.message().find("'Donut'"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("torus"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace kl
