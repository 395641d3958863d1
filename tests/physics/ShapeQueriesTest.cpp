// The exact shape tests that every contact, push and ray cast rests on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ShapeQueries.hpp"
#include "platform/physics/ShapeQueries2D.hpp"

namespace kl {
namespace {

// Checks contact and ray functions against distances that can be worked out by hand. The helpers
// below build world shapes, which go straight into shape_contact(), ray_shape() and
// shape_contact_2d() with no scene or engine. A contact's depth is positive for an overlap and
// negative for a gap, and its normal points from the second shape toward the first. A ray hit
// gives the distance to the surface where the ray enters and a normal facing back at it.
const Vec3 kUnitAxes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};

// half holds half extents: Vec3(1) makes a box 2 units wide.
WorldShape box_at(Vec3 c, Vec3 half) { return WorldShape::box(c, kUnitAxes, half); }

// The half extents run along the turned axes. At 45 degrees a box with half extents of 1 therefore
// reaches sqrt(2) along world z, with an edge in front.
WorldShape turned_box(Vec3 c, Vec3 half, float degrees_about_y) {
  Quat q = glm::angleAxis(glm::radians(degrees_about_y), Vec3(0, 1, 0));
  const Vec3 axes[3] = {q * Vec3(1, 0, 0), q * Vec3(0, 1, 0), q * Vec3(0, 0, 1)};
  return WorldShape::box(c, axes, half);
}

WorldShape upright_capsule(Vec3 bottom, float height, float r) {
  return WorldShape::capsule(bottom + Vec3(0, r, 0), bottom + Vec3(0, height - r, 0), r);
}

struct ContactCase {
  const char* name;
  WorldShape first;
  WorldShape second;
  float depth;
  Vec3 normal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ContactCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ShapeContactTable : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ShapeContactTable, DepthAndNormal) {
  const ContactCase& c = GetParam();
  ShapeContact k = shape_contact(c.first, c.second);
  EXPECT_NEAR(k.depth, c.depth, 1e-4f);
  EXPECT_NEAR(k.normal.x, c.normal.x, 1e-3f);
  EXPECT_NEAR(k.normal.y, c.normal.y, 1e-3f);
  EXPECT_NEAR(k.normal.z, c.normal.z, 1e-3f);
  // The other way round: the same depth, the normal turned over.
  ShapeContact back = shape_contact(c.second, c.first);
  // The swapped order gets looser tolerances than the first, so the two results need not agree to
  // the last digit.
  EXPECT_NEAR(back.depth, c.depth, 2e-3f);
  EXPECT_NEAR(back.normal.x, -c.normal.x, 1e-2f);
  EXPECT_NEAR(back.normal.y, -c.normal.y, 1e-2f);
  EXPECT_NEAR(back.normal.z, -c.normal.z, 1e-2f);
}

const float kDiag = std::sqrt(0.5f);

// Where a centre or axis lies inside a box, depth is the way out through the nearest face plus the
// radius: the capsule axis at y = 0.1 gives 0.5 - 0.1 + 0.2 = 0.6, the sphere at 0.8 gives 0.2 +
// 0.25 = 0.45. On the box edge the sphere's centre is 0.3 out in both x and y, 0.424 away, which
// leaves about 0.076. The last argument names the tests, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeContactTable,
    ::testing::Values(
        ContactCase{"spheres_overlap", WorldShape::sphere(Vec3(0.8f, 0, 0), 0.5f), WorldShape::sphere(Vec3(0), 0.5f),
                    0.2f, Vec3(1, 0, 0)},
        ContactCase{"spheres_apart", WorldShape::sphere(Vec3(0, 3, 0), 0.5f), WorldShape::sphere(Vec3(0), 1.0f),
                    -1.5f, Vec3(0, 1, 0)},
        ContactCase{"capsules_side_by_side", upright_capsule(Vec3(0.9f, 0, 0), 2, 0.5f),
                    upright_capsule(Vec3(0), 2, 0.5f), 0.1f, Vec3(1, 0, 0)},
        ContactCase{"capsule_standing_in_floor", upright_capsule(Vec3(0, -0.05f, 0), 2, 0.5f),
                    box_at(Vec3(0, -0.5f, 0), Vec3(5, 0.5f, 5)), 0.05f, Vec3(0, 1, 0)},
        ContactCase{"capsule_against_wall", upright_capsule(Vec3(2.4f, 0, 0), 2, 0.5f),
                    box_at(Vec3(3.5f, 1, 0), Vec3(0.5f, 1, 5)), -0.1f, Vec3(-1, 0, 0)},
        ContactCase{"capsule_axis_through_box", WorldShape::capsule(Vec3(-2, 0.1f, 0), Vec3(2, 0.1f, 0), 0.2f),
                    box_at(Vec3(0), Vec3(1, 0.5f, 1)), 0.6f, Vec3(0, 1, 0)},
        ContactCase{"sphere_on_box_edge", WorldShape::sphere(Vec3(1.3f, 1.3f, 0), 0.5f),
                    box_at(Vec3(0), Vec3(1, 1, 1)), 0.5f - 0.3f * std::sqrt(2.0f), Vec3(kDiag, kDiag, 0)},
        ContactCase{"sphere_centre_inside_box", WorldShape::sphere(Vec3(0, 0.8f, 0), 0.25f),
                    box_at(Vec3(0), Vec3(1, 1, 1)), 0.45f, Vec3(0, 1, 0)},
        ContactCase{"boxes_stacked", box_at(Vec3(0, 1.9f, 0), Vec3(1)), box_at(Vec3(0), Vec3(1)), 0.1f,
                    Vec3(0, 1, 0)},
        ContactCase{"box_turned_on_floor", turned_box(Vec3(0.3f, 0.45f, 0), Vec3(0.5f), 45.0f),
                    box_at(Vec3(0, -0.5f, 0), Vec3(5, 0.5f, 5)), 0.05f, Vec3(0, 1, 0)},
        ContactCase{"boxes_apart", box_at(Vec3(3, 0, 0), Vec3(1)), box_at(Vec3(0), Vec3(1)), -1.0f, Vec3(1, 0, 0)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShapeQueries, RayEntersEachShapeAtItsSurface) {
  // dir has length 1 in each case. The second ray meets the capsule's straight side (5 - 0.5 =
  // 4.5), the third its lower cap from below, at y = 2.
  struct RayCase {
    WorldShape shape;
    Vec3 origin, dir;
    float distance;
    Vec3 normal;
  } cases[] = {
      {WorldShape::sphere(Vec3(5, 0, 0), 1), Vec3(0), Vec3(1, 0, 0), 4.0f, Vec3(-1, 0, 0)},
      {upright_capsule(Vec3(5, 0, 0), 2, 0.5f), Vec3(0, 1, 0), Vec3(1, 0, 0), 4.5f, Vec3(-1, 0, 0)},
      {upright_capsule(Vec3(0, 2, 0), 2, 0.5f), Vec3(0), Vec3(0, 1, 0), 2.0f, Vec3(0, -1, 0)},
      {turned_box(Vec3(0, 0, 4), Vec3(1), 45.0f), Vec3(0), Vec3(0, 0, 1), 4.0f - std::sqrt(2.0f), Vec3(0, 0, -1)},
  };
  for (const RayCase& c : cases) {
    auto hit = ray_shape(c.shape, c.origin, c.dir, 100.0f);
    // Must stop the test on a miss, since hit is dereferenced next.
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The turned box is met on an edge; its normal is one of the two faces there.
    if (c.shape.kind != WorldShape::Kind::box) {
      EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
      EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
      EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f);
    }
  }
}

TEST(ShapeQueries, RayFromInsideOrTooShortOrAsideMisses) {
  WorldShape box = box_at(Vec3(0), Vec3(1));
  EXPECT_FALSE(ray_shape(box, Vec3(0.5f, 0, 0), Vec3(1, 0, 0), 100.0f).has_value());     // inside
  // The near face is 4 units away, beyond the limit of 3.
  EXPECT_FALSE(ray_shape(box, Vec3(-5, 0, 0), Vec3(1, 0, 0), 3.0f).has_value());        // short
  EXPECT_FALSE(ray_shape(box, Vec3(-5, 2, 0), Vec3(1, 0, 0), 100.0f).has_value());      // above
  EXPECT_FALSE(ray_shape(box, Vec3(-5, 0, 0), Vec3(-1, 0, 0), 100.0f).has_value());     // away
  WorldShape cap = upright_capsule(Vec3(0), 2, 0.5f);
  EXPECT_FALSE(ray_shape(cap, Vec3(0, 1, 0), Vec3(1, 0, 0), 100.0f).has_value());       // inside
}

TEST(ShapeQueries, TwoDimensionalContacts) {
  Vec2 ax(1, 0), ay(0, 1);
  // The top edge lies at y = 0 and the sides at x = -5 and 5.
  WorldShape2D floor = WorldShape2D::box(Vec2(0, -0.5f), ax, ay, Vec2(5, 0.5f));
  // The circle's lowest point is at 0.4 - 0.5 = -0.1, which is 0.1 inside the floor.
  ShapeContact2D c = shape_contact_2d(WorldShape2D::circle(Vec2(1, 0.4f), 0.5f), floor);
  EXPECT_NEAR(c.depth, 0.1f, 1e-5f);
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
  c = shape_contact_2d(WorldShape2D::box(Vec2(0, 0.45f), ax, ay, Vec2(0.5f)), floor);
  EXPECT_NEAR(c.depth, 0.05f, 1e-5f);
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
  // The floor comes first here, so the normal points from the circle back to it, along -x. The
  // circle's left edge at 5.5 leaves a gap of 0.5, hence the negative depth.
  c = shape_contact_2d(floor, WorldShape2D::circle(Vec2(6, -0.5f), 0.5f));
  EXPECT_NEAR(c.depth, -0.5f, 1e-5f);
  EXPECT_NEAR(c.normal.x, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace kl
