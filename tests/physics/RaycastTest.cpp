// Ray casts: the first collider met, its distance and normal; layer 2 left out by default; triggers
// counted; a collider holding the origin passed through; misses report nothing.
#include <gtest/gtest.h>

#include <limits>

#include "physics/PhysicsTestScene.hpp"

namespace kl::test {
namespace {

// Along +x from the origin at height 1: a layer-2 sphere at 3, a wall from 5 to 6, a trigger zone
// from 8 to 9. A post (capsule) at x = -4, the floor below.
const char* kRange = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
  {"name": "Ghost", "position": [3, 1, 0], "layer": 2, "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}]},
  {"name": "Wall", "position": [5.5, 1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 4]}}]},
  {"name": "Zone", "position": [8.5, 1, 0], "components": [{"type": "BoxCollider", "fields": {"is_trigger": true, "size": [1, 2, 4]}}]},
  {"name": "Post", "position": [-4, 0, 0], "components": [{"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.5, "height": 2}}]}
]})";

constexpr float kFar = std::numeric_limits<float>::infinity();

TEST(Raycast, FirstHitAndItsDistance) {
  struct Case {
    const char* name;
    Vec3 origin, dir;
    float max_distance;
    std::uint32_t mask;
    const char* hit;  // null: no hit
    float distance;
    Vec3 normal;
  } cases[] = {
      {"layer 2 is skipped by default", Vec3(0, 1, 0), Vec3(1, 0, 0), 100, PhysicsWorld::kDefaultRaycastLayers, "Wall", 5.0f, Vec3(-1, 0, 0)},
      {"layer 2 is met when asked for", Vec3(0, 1, 0), Vec3(1, 0, 0), 100, 0xffffffffu, "Ghost", 2.5f, Vec3(-1, 0, 0)},
      {"only layer 2", Vec3(0, 1, 0), Vec3(1, 0, 0), 100, 1u << 2, "Ghost", 2.5f, Vec3(-1, 0, 0)},
      {"from inside the wall, through it to the trigger", Vec3(5.5f, 1, 0), Vec3(1, 0, 0), 100, PhysicsWorld::kDefaultRaycastLayers, "Zone", 2.5f, Vec3(-1, 0, 0)},
      {"from inside the trigger, out into nothing", Vec3(8.5f, 1, 0), Vec3(1, 0, 0), 100, PhysicsWorld::kDefaultRaycastLayers, nullptr, 0, Vec3(0)},
      {"a capsule behind", Vec3(0, 1, 0), Vec3(-2, 0, 0), kFar, PhysicsWorld::kDefaultRaycastLayers, "Post", 3.5f, Vec3(1, 0, 0)},
      {"straight down to the floor", Vec3(0, 5, 0), Vec3(0, -1, 0), 100, PhysicsWorld::kDefaultRaycastLayers, "Floor", 5.0f, Vec3(0, 1, 0)},
      {"nothing that way", Vec3(0, 1, 0), Vec3(0, 0, 1), 100, PhysicsWorld::kDefaultRaycastLayers, nullptr, 0, Vec3(0)},
      {"too short to reach", Vec3(0, 1, 0), Vec3(1, 0, 0), 4.9f, PhysicsWorld::kDefaultRaycastLayers, nullptr, 0, Vec3(0)},
      {"no layers", Vec3(0, 1, 0), Vec3(1, 0, 0), 100, 0u, nullptr, 0, Vec3(0)},
      {"no direction", Vec3(0, 1, 0), Vec3(0), 100, PhysicsWorld::kDefaultRaycastLayers, nullptr, 0, Vec3(0)},
  };
  PhysicsScene s(kRange);
  s.frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = s.world().raycast(c.origin, c.dir, c.max_distance, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value()) << "hit " << hit->object->name();
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.hit);
    EXPECT_EQ(&hit->collider->object(), hit->object);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    Vec3 expected_point = c.origin + glm::normalize(c.dir) * c.distance;
    EXPECT_NEAR(glm::length(hit->point - expected_point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
  }
}

TEST(Raycast, SeesCollidersWhereTheyStandNowAndSkipsDisabledOnes) {
  PhysicsScene s(kRange);
  s.frames(1);
  // Moved since the last physics step: the cast sees the new place.
  s.object("Wall").transform().set_position(Vec3(4.5f, 1, 0));
  auto hit = s.world().raycast(Vec3(0, 1, 0), Vec3(1, 0, 0), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  s.get<BoxCollider>("Wall").set_enabled(false);
  hit = s.world().raycast(Vec3(0, 1, 0), Vec3(1, 0, 0), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Zone");
}

TEST(Raycast, AFighterProbesPastItsOwnCapsuleToTheOther) {
  // The distance probe: from inside its own capsule, the ray passes through it and meets the other's.
  PhysicsScene s(R"({"objects": [
    {"name": "Player", "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}]},
    {"name": "Enemy", "position": [3, 0, 0], "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}]}
  ]})");
  s.frames(1);
  auto hit = s.world().raycast(Vec3(0, 1, 0), Vec3(1, 0, 0), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Enemy");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  // Drawn for the debug view until the end of the frame.
  s.world().draw_debug_ray(Vec3(0, 1, 0), Vec3(1, 0, 0), 100);
  ASSERT_EQ(s.world().debug_lines().size(), 1u);
  EXPECT_EQ(s.world().debug_lines()[0].to, Vec3(100, 1, 0));
  s.frames(1);
  EXPECT_TRUE(s.world().debug_lines().empty());
}

}  // namespace
}  // namespace kl::test
