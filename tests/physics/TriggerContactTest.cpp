// Trigger contacts: one callback per overlap start on each side, what disabling and enabling does,
// limbs on moving joints, and which objects hear of a contact.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "physics/PhysicsTestScene.hpp"

namespace kl::test {
namespace {

// Two fighters: the player's left hand (a small trigger sphere on an arm joint) can reach the enemy's capsule.
const char* kFighters = R"({"objects": [
  {"name": "Player", "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}, {"type": "ContactLog"}],
   "children": [{"name": "Arm", "position": [0, 1.5, 0], "children": [
     {"name": "L_Hand", "position": [0.8, 0, 0], "tag": "P_Punch", "components": [
       {"type": "SphereCollider", "fields": {"is_trigger": true, "radius": 0.15}}, {"type": "ContactLog"}]}]}]},
  {"name": "Enemy", "position": [2, 0, 0], "components": [
    {"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}, {"type": "ContactLog"}]}
]})";

// Arm reach: at 0 the hand is clear of both capsules, at 0.9 it is inside the enemy's.
void reach(PhysicsScene& s, float x) { s.object("Player/Arm").transform().set_local_position(Vec3(x, 1.5f, 0)); }

TEST(TriggerContacts, OneEnterPerOverlapStartOnEachSide) {
  PhysicsScene s(kFighters);
  s.steps(3);
  EXPECT_TRUE(s.log("Player/Arm/L_Hand").heard.empty());
  reach(s, 0.9f);
  s.steps(1);
  ContactLog& hand = s.log("Player/Arm/L_Hand");
  ContactLog& enemy = s.log("Enemy");
  ASSERT_EQ(hand.heard.size(), 1u);
  EXPECT_EQ(hand.heard[0].other, "Enemy");
  EXPECT_EQ(hand.heard[0].own, "L_Hand");
  ASSERT_EQ(enemy.heard.size(), 1u);
  EXPECT_EQ(enemy.heard[0].other, "L_Hand");
  EXPECT_EQ(enemy.heard[0].own, "Enemy");
  EXPECT_FALSE(enemy.heard[0].collision);
  // A limb's trigger reports to the limb, not to the fighter that carries it.
  EXPECT_TRUE(s.log("Player").heard.empty());

  s.steps(10);  // still overlapping: nothing new
  EXPECT_EQ(hand.heard.size(), 1u);
  EXPECT_EQ(enemy.heard.size(), 1u);

  reach(s, 0.0f);
  s.steps(2);
  reach(s, 0.9f);
  s.steps(1);
  EXPECT_EQ(hand.triggers_from("Enemy"), 2);
  EXPECT_EQ(enemy.triggers_from("L_Hand"), 2);
}

TEST(TriggerContacts, ContactCarriesBothCollidersAndAPointBetweenThem) {
  PhysicsScene s(kFighters);
  LastContact* seen = s.object("Enemy").add_component<LastContact>();
  s.frames(1);  // it starts before its first frame
  reach(s, 0.9f);
  s.steps(1);
  EXPECT_EQ(seen->last.other_collider, &s.get<SphereCollider>("Player/Arm/L_Hand"));
  EXPECT_EQ(seen->last.other_object, &s.object("Player/Arm/L_Hand"));
  EXPECT_EQ(seen->last.own_collider, &s.get<CapsuleMover>("Enemy"));
  EXPECT_GT(seen->last.point.x, 1.45f);
  EXPECT_LT(seen->last.point.x, 1.75f);
  EXPECT_GT(seen->last.normal.x, 0.9f);  // from the other side (the hand) toward ours
}

TEST(TriggerContacts, DisablingForgetsOverlapsAndEnablingStartsAnew) {
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&)> off, on;
    int steps_off;
  };
  auto hand = [](PhysicsScene& s) -> Collider& { return s.get<SphereCollider>("Player/Arm/L_Hand"); };
  Case cases[] = {
      {"collider off and on between two steps", [&](PhysicsScene& s) { hand(s).set_enabled(false); },
       [&](PhysicsScene& s) { hand(s).set_enabled(true); }, 0},
      {"collider off for a while", [&](PhysicsScene& s) { hand(s).set_enabled(false); },
       [&](PhysicsScene& s) { hand(s).set_enabled(true); }, 5},
      {"limb object hidden and shown", [](PhysicsScene& s) { s.object("Player/Arm/L_Hand").set_active(false); },
       [](PhysicsScene& s) { s.object("Player/Arm/L_Hand").set_active(true); }, 3},
      {"enemy's mover off and on", [](PhysicsScene& s) { s.get<CapsuleMover>("Enemy").set_enabled(false); },
       [](PhysicsScene& s) { s.get<CapsuleMover>("Enemy").set_enabled(true); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s(kFighters);
    reach(s, 0.9f);
    s.steps(2);
    ASSERT_EQ(s.log("Enemy").triggers_from("L_Hand"), 1);
    c.off(s);
    s.steps(c.steps_off);
    EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 1);  // nothing while off
    c.on(s);
    s.steps(1);
    EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 2);
    EXPECT_EQ(s.log("Player/Arm/L_Hand").triggers_from("Enemy"), 2);
    s.steps(3);
    EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 2);
  }
}

TEST(TriggerContacts, ALimbEnabledInsideTheEnemyStrikesOnce) {
  // Limb arming: the hand's collider is off while it moves in and switched on in place.
  PhysicsScene s(kFighters);
  s.get<SphereCollider>("Player/Arm/L_Hand").set_enabled(false);
  reach(s, 0.9f);
  s.steps(3);
  EXPECT_TRUE(s.log("Enemy").heard.empty());
  s.get<SphereCollider>("Player/Arm/L_Hand").set_enabled(true);
  s.steps(4);
  EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 1);
}

TEST(TriggerContacts, ALimbOffInTheSceneFileStrikesInTheFirstStepAfterItIsSwitchedOn) {
  std::string scene = kFighters;
  scene.replace(scene.find(R"({"type": "SphereCollider")"), 0, R"({"type": "SphereCollider", "enabled": false, "fields": {"is_trigger": true, "radius": 0.15}}, )");
  scene.replace(scene.find(R"(, {"type": "SphereCollider", "fields")"), std::string(R"(, {"type": "SphereCollider", "fields": {"is_trigger": true, "radius": 0.15}})").size(), "");
  PhysicsScene s(scene);
  reach(s, 0.9f);
  s.frames(3);
  ASSERT_FALSE(s.get<SphereCollider>("Player/Arm/L_Hand").enabled());
  EXPECT_TRUE(s.log("Enemy").heard.empty());
  s.get<SphereCollider>("Player/Arm/L_Hand").set_enabled(true);  // never started before
  s.steps(1);
  EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 1);
}

TEST(TriggerContacts, AHandOnASwingingJointIsCheckedInEveryPhysicsStep) {
  PhysicsScene s(kFighters);
  // The enemy steps closer, the arm swings down from straight up, 2 degrees a step.
  s.object("Enemy").transform().set_position(Vec3(1.8f, 0, 0));
  s.object("Player/Arm").transform().set_local_position(Vec3(0.5f, 1.5f, 0));
  s.frames(1);  // everything starts
  int first = -1, expected = -1;
  for (int i = 0; i <= 45; ++i) {
    float a = glm::radians(90.0f - 2.0f * static_cast<float>(i));
    s.object("Player/Arm").transform().set_local_rotation(glm::angleAxis(a, Vec3(0, 0, 1)));
    s.steps(1);
    if (first < 0 && !s.log("Enemy").heard.empty()) first = i;
    // The hand (radius 0.15) meets the enemy's upper cap (centre (1.8, 1.5), radius 0.5).
    Vec2 hand(0.5f + 0.8f * std::cos(a), 1.5f + 0.8f * std::sin(a));
    if (expected < 0 && glm::length(hand - Vec2(1.8f, 1.5f)) < 0.65f) expected = i;
  }
  ASSERT_GT(expected, 0);
  EXPECT_EQ(first, expected);
  EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 1);
}

TEST(TriggerContacts, WhoHearsOfAContact) {
  PhysicsScene s(R"({"objects": [
    {"name": "Player", "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}, {"type": "ContactLog"}],
     "children": [
       {"name": "Shield", "position": [0, 1, 1], "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 0.2]}}, {"type": "ContactLog"}]},
       {"name": "R_Hand", "position": [0.3, 1, 0], "components": [{"type": "SphereCollider", "fields": {"is_trigger": true, "radius": 0.1}}, {"type": "ContactLog"}]}]},
    {"name": "Zone", "position": [0, 1, 0.8], "components": [{"type": "BoxCollider", "fields": {"is_trigger": true, "size": [1, 1, 0.7]}}, {"type": "ContactLog"}]},
    {"name": "Crate", "position": [0, 1, 1.6], "components": [{"type": "BoxCollider"}, {"type": "ContactLog"}]},
    {"name": "Other", "position": [0.45, 1.4, 0.7], "components": [{"type": "SphereCollider", "fields": {"is_trigger": true, "radius": 0.1}}, {"type": "ContactLog"}]},
    {"name": "Dummy", "position": [5, 0, 0], "components": [{"type": "Rigidbody", "fields": {"is_kinematic": true}}, {"type": "ContactLog"}],
     "children": [{"name": "Head", "position": [0, 1.7, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "ContactLog"}]}]},
    {"name": "Halo", "position": [5, 1.9, 0], "components": [{"type": "SphereCollider", "fields": {"is_trigger": true, "radius": 0.1}}, {"type": "ContactLog"}]}
  ]})");
  s.steps(2);
  // The zone touches the player's capsule and the shield (a solid part of the player): the shield
  // and the player hear of it; the zone hears of both.
  EXPECT_EQ(s.log("Player").triggers_from("Zone"), 2);
  EXPECT_EQ(s.log("Player/Shield").triggers_from("Zone"), 1);
  EXPECT_EQ(s.log("Zone").triggers_from("Player"), 1);
  EXPECT_EQ(s.log("Zone").triggers_from("Shield"), 1);
  // Nothing that belongs to no mover or body reports: the zone and the crate, the two zones.
  EXPECT_EQ(s.log("Zone").triggers_from("Crate"), 0);
  EXPECT_EQ(s.log("Zone").triggers_from("Other"), 0);
  EXPECT_TRUE(s.log("Crate").heard.empty());
  // A hand inside its own fighter's capsule is a contact like any other (game code tells its own
  // limbs by their tags): the hand hears of the capsule, the fighter of its hand.
  EXPECT_EQ(s.log("Player/R_Hand").triggers_from("Player"), 1);
  EXPECT_EQ(s.log("Player").triggers_from("R_Hand"), 1);
  // A collider on a body's child reports to the child and to the body's object.
  EXPECT_EQ(s.log("Dummy/Head").triggers_from("Halo"), 1);
  EXPECT_EQ(s.log("Dummy").triggers_from("Halo"), 1);
  EXPECT_EQ(s.log("Halo").triggers_from("Head"), 1);
}

// What carries a part is found again after it changes parent: a solid part only counts for a zone once a
// mover carries it, and stops counting when it is let go.
TEST(TriggerContacts, APartCountsForTheFighterItIsMovedUnder) {
  PhysicsScene s(R"({"objects": [
    {"name": "Player", "components": [{"type": "CapsuleMover", "fields": {"center": [0, 1, 0]}}, {"type": "ContactLog"}]},
    {"name": "Zone", "position": [5, 1, 0], "components": [{"type": "BoxCollider", "fields": {"is_trigger": true}}, {"type": "ContactLog"}]},
    {"name": "Probe", "position": [5, 1, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "ContactLog"}]}
  ]})");
  s.steps(2);
  EXPECT_TRUE(s.log("Zone").heard.empty());
  s.object("Probe").set_parent(&s.object("Player"));
  s.steps(1);
  EXPECT_EQ(s.log("Zone").triggers_from("Probe"), 1);
  EXPECT_EQ(s.log("Player").triggers_from("Zone"), 1);
  EXPECT_EQ(s.log("Player/Probe").triggers_from("Zone"), 1);
  s.object("Player/Probe").set_parent(nullptr);
  s.steps(2);
  s.object("Probe").set_parent(&s.object("Player"));
  s.steps(1);
  EXPECT_EQ(s.log("Zone").triggers_from("Probe"), 2);
  EXPECT_EQ(s.log("Player").triggers_from("Zone"), 2);
}

TEST(TriggerContacts, OnlyStartedEnabledComponentsHear) {
  PhysicsScene s(kFighters);
  s.log("Enemy").set_enabled(false);
  reach(s, 0.9f);
  s.steps(2);
  EXPECT_TRUE(s.log("Enemy").heard.empty());
  EXPECT_EQ(s.log("Player/Arm/L_Hand").triggers_from("Enemy"), 1);  // the contact itself happened
}

TEST(TriggerContacts, IgnoreCollisionSilencesAPairUntilRestored) {
  PhysicsScene s(kFighters);
  Collider& hand = s.get<SphereCollider>("Player/Arm/L_Hand");
  Collider& enemy = s.get<CapsuleMover>("Enemy");
  s.world().ignore_collision(hand, enemy);
  EXPECT_TRUE(s.world().collision_ignored(enemy, hand));
  reach(s, 0.9f);
  s.steps(3);
  EXPECT_TRUE(s.log("Enemy").heard.empty());
  s.world().ignore_collision(hand, enemy, false);
  s.steps(1);
  EXPECT_EQ(s.log("Enemy").triggers_from("L_Hand"), 1);
}

TEST(TriggerContacts, CollidersAddedAndDestroyedDuringPlay) {
  PhysicsScene s(kFighters);
  s.frames(2);
  // A new limb made in play, already inside the enemy: it counts once it has started.
  SceneObject& knee = s.t.engine->scene()->create_object("R_Knee", &s.object("Player"));
  knee.transform().set_local_position(Vec3(1.6f, 0.5f, 0));
  auto* sphere = knee.add_component<SphereCollider>();
  sphere->is_trigger = true;
  sphere->radius = 0.2f;
  s.frames(3);
  EXPECT_EQ(s.log("Enemy").triggers_from("R_Knee"), 1);
  EXPECT_EQ(s.world().debug_colliders().size(), 4u);
  // Destroyed at the end of the frame: it leaves the world, and a new one in its place is a new start.
  s.t.engine->scene()->destroy(knee);
  s.frames(2);
  EXPECT_EQ(s.world().debug_colliders().size(), 3u);
  SceneObject& again = s.t.engine->scene()->create_object("R_Knee", &s.object("Player"));
  again.transform().set_local_position(Vec3(1.6f, 0.5f, 0));
  again.add_component<SphereCollider>()->is_trigger = true;
  s.frames(3);
  EXPECT_EQ(s.log("Enemy").triggers_from("R_Knee"), 2);
}

TEST(TriggerContacts, AReloadedSceneStartsFresh) {
  TestEngine t;
  PhysicsScene::register_types(*t.engine);
  std::string overlapping = kFighters;
  overlapping.replace(overlapping.find("[0.8, 0, 0]"), 11, "[1.7, 0, 0]");
  t.write_scenes({{"Fight", overlapping}});
  PhysicsWorld& world = *PhysicsWorld::of(*t.engine);
  for (int round = 0; round < 2; ++round) {
    t.start("Fight");
    t.run_frames(3, 0.02);
    EXPECT_EQ(t.find("Enemy")->get_component<ContactLog>()->triggers_from("L_Hand"), 1) << "round " << round;
    EXPECT_EQ(world.debug_colliders().size(), 3u);
  }
}

}  // namespace
}  // namespace kl::test
