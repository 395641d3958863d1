// A collider keeps its last world shape while nothing that places it changed: every change of its
// own transform, of one above it, of its parent or of its fields gives the shape made afresh.
#include <gtest/gtest.h>

#include <functional>

#include "physics/PhysicsTestScene.hpp"

namespace kl::test {
namespace {

// Shapes are read from two long-lived colliders, changed from outside, and checked against a new
// collider on the same object. Wall and Mover hang under Rig, so moving Rig changes where they
// stand while their local positions stay as they were: Wall starts at (1, 0, 2) + (3, 1, 0) = (4,
// 1, 2).
const char* kRig = R"({"objects": [
  {"name": "Rig", "position": [1, 0, 2], "children": [
    {"name": "Wall", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 4]}}]},
    {"name": "Mover", "position": [-2, 0, 0], "components": [{"type": "CapsuleMover", "fields": {"height": 2, "radius": 0.5}}]}]},
  {"name": "Other", "position": [0, 5, 0]}
]})";

// Compares exactly, without a tolerance: equal inputs should give equal bits, so even a small
// difference counts as an outdated shape.
void expect_same(const WorldShape& a, const WorldShape& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.center, b.center);
  EXPECT_EQ(a.a, b.a);
  EXPECT_EQ(a.b, b.b);
  EXPECT_EQ(a.radius, b.radius);
  EXPECT_EQ(a.half, b.half);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.axis[i], b.axis[i]);
}

TEST(ColliderShape, FollowsEveryChangeThatPlacesIt) {
  PhysicsScene s(kRig);
  s.frames(1);
  SceneObject& rig = s.object("Rig");
  SceneObject& wall = s.object("Rig/Wall");
  SceneObject& mover = s.object("Rig/Mover");
  auto& box = s.get<BoxCollider>("Rig/Wall");
  auto& capsule = s.get<CapsuleMover>("Rig/Mover");
  // The changes add up: they run in this order on one scene and none is undone. The last one
  // reaches the colliders only because the entry before it put them under Other.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"the parent moves", [&] { rig.transform().set_position(Vec3(-4, 0, 1)); }},
      {"the parent turns", [&] { rig.transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, 90, 0))); }},
      {"the parent scales", [&] { rig.transform().set_local_scale(Vec3(2, 1, 3)); }},
      {"the object itself moves", [&] {
         // Rig is at (-4, 0, 1) by now, turned about y and scaled by 1 in y, so this puts Wall at
         // (-4, 2, 1).
         wall.transform().set_local_position(Vec3(0, 2, 0));
         mover.transform().set_local_position(Vec3(1, 1, 1));
       }},
      {"the fields change", [&] {
         // Plain assignments, with no setter called, have to show in the next shape too.
         box.size = Vec3(3, 1, 1);
         box.center = Vec3(0, 0.5f, 0);
         capsule.set_height(1.2f);
         capsule.radius = 0.25f;
         capsule.set_center(Vec3(0, 0.6f, 0));
       }},
      {"a new parent", [&] {
         wall.set_parent(&s.object("Other"));
         mover.set_parent(&s.object("Other"), false);
       }},
      {"the new parent moves", [&] { s.object("Other").transform().set_position(Vec3(7, 0, -3)); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    (void)box.compute_world_shape();
    (void)capsule.compute_world_shape();
    // Both colliders have just made a shape, so one that misses this change would give back the
    // old one below.
    c.apply();
    // A collider added now has made no shape yet: what it makes is the shape from scratch.
    auto* fresh_box = wall.add_component<BoxCollider>();
    fresh_box->size = box.size;
    fresh_box->center = box.center;
    expect_same(box.compute_world_shape(), fresh_box->compute_world_shape());
    // The new collider stays on the object, so it is switched off before the next round adds
    // another.
    fresh_box->set_enabled(false);
    auto* fresh_capsule = mover.add_component<CapsuleMover>();
    fresh_capsule->height = capsule.height;
    fresh_capsule->radius = capsule.radius;
    fresh_capsule->center = capsule.center;
    expect_same(capsule.compute_world_shape(), fresh_capsule->compute_world_shape());
    fresh_capsule->set_enabled(false);
  }
}

}  // namespace
}  // namespace kl::test
