// The fight fixture as a whole: limbs on moving joints striking the other fighter, the distance
// probe between the fighters, and the same run giving the same bits twice.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "physics/FightPose.hpp"
#include "physics/PhysicsTestScene.hpp"

namespace kl::test {
namespace {

std::string fight_json() {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/physics/fight.json");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(FightScene, EachPunchThatReachesStrikesOnce) {
  PhysicsScene s(fight_json());
  s.object("Enemy").add_component<ContactLog>();
  s.frames(1);
  FightPose pose(*s.t.engine->scene());
  pose.only(1);  // the player's right hand
  for (int i = 0; i < 150; ++i) {  // three seconds of steps
    pose.apply(static_cast<float>(i) * 0.02f);
    s.steps(1);
  }
  // Three punches, each one start on the enemy's capsule; the player's guard hand never reaches it.
  const std::string arms = "Player/Model/Hips/Spine/";
  EXPECT_EQ(s.log("Enemy").triggers_from_under(arms + "R_Shoulder/R_Elbow/R_Hand"), 3);
  EXPECT_EQ(s.log("Enemy").triggers_from_under("Player"), 3);
  // The enemy's own limbs rest inside its capsule from the start: it heard of each of them once.
  EXPECT_EQ(s.log("Enemy").triggers_from_under("Enemy"), 4);
}

TEST(FightScene, TheProbeMeetsTheOtherFighterNotItsLimbs) {
  PhysicsScene s(fight_json());
  s.frames(1);
  FightPose pose(*s.t.engine->scene());
  pose.apply(0.3f);  // the enemy's left hand is out between the fighters
  Vec3 hand = s.object("Enemy/Model/Hips/Spine/L_Shoulder/L_Elbow/L_Hand").transform().position();
  Vec3 from(s.object("Player").transform().position().x, hand.y, hand.z);
  auto hit = s.world().raycast(from, Vec3(1, 0, 0), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Enemy");
  // Asked for every layer, the limbs (layer 2) are in the way.
  auto any = s.world().raycast(from, Vec3(1, 0, 0), 100, 0xffffffffu);
  ASSERT_TRUE(any.has_value());
  EXPECT_EQ(any->object->layer(), 2);
  EXPECT_LT(any->distance, hit->distance);
}

TEST(FightScene, TheDebugViewListsEveryColliderWhereItStands) {
  PhysicsScene s(fight_json());
  s.frames(1);
  FightPose pose(*s.t.engine->scene());
  pose.apply(0.25f);
  s.get<SphereCollider>("Player/Model/Hips/Spine/L_Shoulder/L_Elbow/L_Hand").set_enabled(false);
  auto list = s.world().debug_colliders();
  ASSERT_EQ(list.size(), 20u);  // ten arena boxes, two movers, eight limbs, in scene order
  int triggers = 0, enabled = 0, boxes = 0;
  for (const DebugCollider& d : list) {
    triggers += d.trigger;
    enabled += d.enabled;
    boxes += d.shape.kind == WorldShape::Kind::box;
    // Shapes are placed at the transforms as they stand, posed limbs included.
    EXPECT_NEAR(glm::length(d.shape.center - d.collider->compute_world_shape().center), 0.0f, 1e-6f);
  }
  EXPECT_EQ(triggers, 8);
  EXPECT_EQ(enabled, 19);
  EXPECT_EQ(boxes, 10);
  EXPECT_EQ(list[0].collider->object().name(), "Floor");
  EXPECT_EQ(list[10].collider->object().name(), "Player");
  Vec3 hand = s.object("Player/Model/Hips/Spine/R_Shoulder/R_Elbow/R_Hand").transform().position();
  EXPECT_EQ(list[12].collider->object().name(), "R_Hand");
  EXPECT_EQ(list[12].shape.center, hand);
}

// Everything a run leaves behind that could differ: every object's world position, every contact heard.
struct RunResult {
  std::vector<Vec3> positions;
  std::vector<std::string> contacts;
};

RunResult run_fight() {
  PhysicsScene s(fight_json());
  for (const char* f : FightPose::kFighters) {
    s.object(f).add_component<ContactLog>();
    s.object(f).add_component<Walker>();
  }
  s.frames(1);
  FightPose pose(*s.t.engine->scene());
  for (int i = 0; i < 300; ++i) {
    float t = static_cast<float>(i) / 60.0f;
    s.get<Walker>("Player").motion = Vec3((i / 40) % 2 ? -0.03f : 0.04f, -0.05f, 0.002f);
    s.get<Walker>("Enemy").motion = Vec3((i / 55) % 2 ? 0.03f : -0.05f, -0.05f, -0.001f);
    pose.apply(t);
    s.frames(1);
  }
  RunResult r;
  for (SceneObject* o : s.t.engine->scene()->all_objects()) r.positions.push_back(o->transform().position());
  for (const char* f : FightPose::kFighters)
    for (const ContactLog::Heard& h : s.log(f).heard)
      r.contacts.push_back(std::string(f) + "<" + h.other + "@" + std::to_string(h.frame));
  return r;
}

TEST(FightScene, TheSameRunGivesTheSameBits) {
  RunResult a = run_fight();
  RunResult b = run_fight();
  ASSERT_EQ(a.positions.size(), b.positions.size());
  EXPECT_EQ(0, std::memcmp(a.positions.data(), b.positions.data(), a.positions.size() * sizeof(Vec3)));
  EXPECT_EQ(a.contacts, b.contacts);
  EXPECT_GT(a.contacts.size(), 10u);  // the run did strike
}

}  // namespace
}  // namespace kl::test
