// Transforms in a left-handed world: +x right, +y up, +z forward.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// Compares each axis on its own with an absolute tolerance. A failure is reported at these lines
// and not at the caller's, so loops need a SCOPED_TRACE to tell their rounds apart.
void expect_near(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.write_scenes({{"A", R"({"objects": []})"}});
    t.start("A");
  }
  // Dereferences the current scene without a check, so it is valid only after SetUp() has started
  // one.
  Scene& scene() { return *t.engine->scene(); }
  TestEngine t{{}, false};
};

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
  SceneObject& parent = scene().create_object("Parent");
  SceneObject& child = scene().create_object("Child", &parent);
  parent.transform().set_local_position(Vec3(10, 0, 0));
  parent.transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, 90, 0)));
  parent.transform().set_local_scale(Vec3(2, 2, 2));
  child.transform().set_local_position(Vec3(0, 0, 1));
  // Yaw of +90 degrees turns forward (+z) to the right (+x) in a left-handed world.
  expect_near(parent.transform().forward(), Vec3(1, 0, 0));
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the
  // parent's 10, giving x 12.
  expect_near(child.transform().position(), Vec3(12, 0, 0));
  child.transform().set_position(Vec3(10, 0, 4));
  // The way back: the world offset from the parent is (0, 0, 4), the inverse yaw makes it (-4, 0,
  // 0), and dividing by the scale of 2 leaves -2.
  expect_near(child.transform().local_position(), Vec3(-2, 0, 0));
  expect_near(child.transform().lossy_scale(), Vec3(2, 2, 2));
}

TEST_F(TransformTest, WorldToLocalAndSetPositionFollowEveryChangeAbove) {
  SceneObject& root = scene().create_object("Root");
  SceneObject& mid = scene().create_object("Mid", &root);
  SceneObject& leaf = scene().create_object("Leaf", &mid);
  SceneObject& other = scene().create_object("Other");
  other.transform().set_local_position(Vec3(0, -3, 7));
  mid.transform().set_local_position(Vec3(0, 1, 0));
  // The changes add up from round to round; the first does nothing, so the starting state is
  // checked too. They touch the node itself, its ancestors and the parent link.
  const std::function<void()> changes[] = {
      [] {},
      [&] { root.transform().set_local_position(Vec3(4, 0, 0)); },
      [&] { root.transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, 90, 0))); },
      [&] { mid.transform().set_local_scale(Vec3(2, 2, 2)); },
      [&] { mid.set_parent(&other, false); },
      [&] { other.transform().set_local_position(Vec3(1, 2, 3)); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    (void)mid.transform().world_to_local();
    // The inverse was read just before this, so a stored copy would now be out of date and the
    // checks below would catch it.
    changes[i]();
    // The inverse of the world matrix as it stands now, and a world place that comes out where asked.
    expect_near(Vec3(mid.transform().world_to_local() * Vec4(mid.transform().position(), 1.0f)), Vec3(0.0f));
    // Placing the leaf in the world needs the inverse of the whole chain above it, so a stale
    // matrix at any level would put it elsewhere.
    leaf.transform().set_position(Vec3(5, 6, 7));
    expect_near(leaf.transform().position(), Vec3(5, 6, 7), 1e-4f);
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
  SceneObject& a = scene().create_object("A");
  SceneObject& b = scene().create_object("B");
  a.transform().set_local_position(Vec3(5, 1, 0));
  a.transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, 180, 0)));
  b.transform().set_local_position(Vec3(1, 2, 3));
  b.set_parent(&a);
  expect_near(b.transform().position(), Vec3(1, 2, 3));
  // The offset from A is (-4, 1, 3); undoing the half turn flips x and z, which gives (4, 1, -3).
  expect_near(b.transform().local_position(), Vec3(4, 1, -3));
  EXPECT_EQ(b.path(), "A/B");
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
  SceneObject& cam = scene().create_object("Cam");
  cam.transform().set_local_position(Vec3(0, 1, -51));
  cam.transform().look_at(Vec3(0, 1, 0));
  expect_near(cam.transform().forward(), Vec3(0, 0, 1));
  // Right must come out as +x when forward is +z; a mirrored basis would give -x and still pass
  // the forward check.
  expect_near(cam.transform().right(), Vec3(1, 0, 0));
  cam.transform().look_at(Vec3(10, 1, -51));
  expect_near(cam.transform().forward(), Vec3(1, 0, 0));
  expect_near(cam.transform().up(), Vec3(0, 1, 0));
}

TEST_F(TransformTest, WrittenRotationsAreNormalisedEvenWithComponentsZeroed) {
  SceneObject& o = scene().create_object("O");
  o.transform().set_local_rotation(quat_from_euler_degrees(Vec3(20, 70, 10)));
  Quat q = o.transform().rotation();
  q.x = 0;
  q.z = 0;  // what the fighters do to stay upright
  // Without x and z the quaternion is shorter than 1. It has to be brought back to unit length
  // when stored, or it would distort what it rotates.
  o.transform().set_rotation(q);
  Quat r = o.transform().rotation();
  EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(r.x, 0.0f);
  EXPECT_FLOAT_EQ(r.z, 0.0f);
  // A zero quaternion has no length to divide by; the result is the identity, not NaN.
  o.transform().set_rotation(quat_xyzw(0, 0, 0, 0));
  Quat id = o.transform().rotation();
  EXPECT_FLOAT_EQ(id.w, 1.0f);
}

TEST_F(TransformTest, DirectionsIgnorePositionAndScale) {
  SceneObject& o = scene().create_object("O");
  o.transform().set_local_position(Vec3(100, 0, 0));
  o.transform().set_local_scale(Vec3(3, 3, 3));
  o.transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, -90, 0)));
  // The yaw of -90 turns +z to -x. With the scale applied x would be -3, and with the position
  // added it would be near 100.
  expect_near(o.transform().transform_direction(Vec3(0, 0, 1)), Vec3(-1, 0, 0));
  // Points do use position and scale, so the round trip must undo both. Values near 100 keep fewer
  // decimals in a float, hence the wider tolerance.
  expect_near(o.transform().inverse_transform_point(o.transform().transform_point(Vec3(1, 2, 3))), Vec3(1, 2, 3), 1e-4f);
}

TEST_F(TransformTest, PathsNumberSiblingsOfOneName) {
  SceneObject& root = scene().create_object("Fight");
  scene().create_object("Limb", &root);
  SceneObject& second = scene().create_object("Limb", &root);
  SceneObject& third = scene().create_object("Limb", &root);
  // The number counts the earlier siblings of the same name, so the second Limb gets [1]; index 3
  // would need a fourth one.
  EXPECT_EQ(second.path(), "Fight/Limb[1]");
  EXPECT_EQ(third.path(), "Fight/Limb[2]");
  EXPECT_EQ(scene().find_path("Fight/Limb[1]"), &second);
  EXPECT_EQ(scene().find_path("Fight/Limb[3]"), nullptr);
  root.set_active(false);
  EXPECT_EQ(scene().find("Limb"), nullptr);  // find by name sees active objects only
  // Paths still reach objects under an inactive parent, and switching it off does not renumber
  // them.
  EXPECT_EQ(scene().find_path("Fight/Limb[2]"), &third);
}

}  // namespace
}  // namespace kl::test
