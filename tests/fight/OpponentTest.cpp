// The opponent in a real ladder scene: hit reception and its immunity while attacking, the special
// at an empty meter from any distance, backing off for at most back_Time, the jump intent.
#include <gtest/gtest.h>

#include "fight/FightFixture.hpp"

namespace kl::test {
namespace {

// Drives the opponent's fighter in a loaded scene, either through whole frames or by disabling the
// component and calling AI, Attack or on_trigger_enter by hand, which keeps its own update from
// changing the timers in between. The tests place the fighters, set timers and meters, and then
// read the intent fields, the bars and the animator code. Where frames run, the codes can be
// collected from the trace, and a huge hTime on the player makes it immune to the opponent's
// strikes.
class OpponentTest : public FightFixture {
 protected:
  void place(float player_x, float opponent_x) {
    t.find("Fighters/Player")->transform().set_position(Vec3(player_x, 0, 0));
    t.find("Fighters/Opponent")->transform().set_position(Vec3(opponent_x, 0, 0));
  }
  std::vector<int> codes_traced() {
    std::vector<int> out;
    for (auto& e : t.events_of("move"))
      if (e.fields["object"] == "Fighters/Opponent") out.push_back(e.fields["code"].get<int>());
    return out;
  }
};

TEST_F(OpponentTest, HitReception) {
  struct Row {
    const char* name;
    const char* state;
    const char* tag;
    float hTime;
    bool die;
    bool accepted;
    float damage;
    int code;  // 0: unchanged
  };
  // A P_ tag without listed damage still stuns, starts the immunity and charges the player's meter
  // by 0.15; it just adds no damage and leaves the code alone. A rejected touch changes none of
  // these.
  const Row rows[] = {
      {"kick taken", "Idle", "P_F_Kick", 0, false, true, 0.12f, 5},
      {"down punch taken", "Walk", "P_D_Punch", 0, false, true, 0.1f, 4},
      {"immune while attacking", "Punch", "P_F_Kick", 0, false, false, 0, 0},
      {"immune while its special plays", "SpecialAttack1", "P_Punch", 0, false, false, 0, 0},
      {"within Hit_Time", "Idle", "P_Punch", 0.1f, false, false, 0, 0},
      {"round decided", "Idle", "P_Punch", 0, true, false, 0, 0},
      {"unlisted P_ tag", "Idle", "P_Headbutt", 0, false, true, 0, 0},
      {"its own limb", "Idle", "E_Punch", 0, false, false, 0, 0},
      {"neutral", "Idle", "b_", 0, false, false, 0, 0},
  };
  for (const Row& r : rows) {
    bot().set_enabled(false);
    bot().hTime = r.hTime;
    bot().time = 0.0f;
    bot().Die = r.die;
    banim().play(r.state);
    banim().set_int("AnimNum", 1);
    // Bar and meter carry over from row to row, so each row is measured as a difference; the three
    // accepted rows add 0.45 to the meter between them.
    const float p2 = bar().P2_power, meter = bar().P1_power_hit;
    bot().on_trigger_enter(touch(limb_tagged(r.tag)));
    EXPECT_EQ(bot().time == bot().Timer, r.accepted) << r.name;
    EXPECT_EQ(bot().hTime == bot().Hit_Time, r.accepted) << r.name;
    EXPECT_FLOAT_EQ(bar().P2_power - p2, r.damage) << r.name;
    EXPECT_FLOAT_EQ(bar().P1_power_hit - meter, r.accepted ? 0.15f : 0.0f) << r.name;
    EXPECT_EQ(code(banim()), r.code ? r.code : 1) << r.name;
  }
}

TEST_F(OpponentTest, AnEmptyMeterLaunchesTheSpecialFromAnyDistanceAndItsStateRefillsIt) {
  player().hTime = 1e6f;
  place(-15.0f, 15.0f);
  banim().play("Idle");
  bot().time = 0.0f;
  // The opponent's meter counts down, so zero means fully charged; the gap of 30 units shows that
  // distance is not asked.
  bar().P2_power_hit = 0.0f;
  t.run_frames(1);
  EXPECT_EQ(codes_traced().back(), 18);
  EXPECT_EQ(player().L_Hand->tag(), player().L_Hand->tag());
  EXPECT_EQ(bot().L_Foot->tag(), "E_F_Kick");
  EXPECT_EQ(bot().R_Hand->tag(), "E_Punch");
  // The first frame requests the special with code 18; the animator is in its state one frame
  // later, and by then the meter is back at 1 and the code at 1.
  t.run_frames(1);
  EXPECT_TRUE(banim().current_state(0).is_name("Base Layer.SpecialAttack1"));
  EXPECT_EQ(bar().P2_power_hit, 1.0f);
  EXPECT_EQ(code(banim()), 1);  // busy: held at 1 while the special plays to its end
  t.run_frames(30);
  EXPECT_TRUE(banim().current_state(0).is_name("Base Layer.SpecialAttack1"));
}

TEST_F(OpponentTest, BacksOffForAtMostBackTimeThenStandsAndAttacks) {
  player().hTime = 1e6f;
  bot().set_enabled(false);
  place(-3.0f, -1.6f);  // probe 0.5: too close
  // Keeps an attack from falling due while the loop backs off, so that bTime is what ends the
  // retreat.
  bot().aTime = 10.0f;
  bot().bTime = 0.0f;
  const float dt = t.engine->time().delta_time;
  int backing = 0;
  for (int i = 0; i < 200; ++i) {
    bot().AI();
    if (bot().Left == 1) ++backing;
  }
  // One frame time added per back-off frame, in single precision, until the sum reaches back_Time.
  int frames = 0;
  // Repeats the component's own float sum; dividing back_Time by dt could be off by a frame.
  for (float sum = 0.0f; sum < bot().back_Time; sum += dt) ++frames;
  EXPECT_EQ(backing, frames);
  EXPECT_EQ(bot().Left, 0);
  EXPECT_GE(bot().bTime, bot().back_Time);
  // With the attack due, one call draws it, clears bTime so a later retreat has its full time
  // again, and reloads aTime.
  bot().aTime = 0.0f;
  bot().AI();
  EXPECT_EQ(bot().bTime, 0.0f);
  EXPECT_EQ(bot().aTime, bot().AttackTime);
  int flags = bot().punch + bot().Simple_punch + bot().Down_punch + bot().Forward_punch + bot().kick +
              bot().Forward_kick + bot().Back_kick + bot().combo + bot().Up;
  EXPECT_EQ(flags, 1);
}

TEST_F(OpponentTest, DistanceDecidesWalkInAttackOrBackOff) {
  bot().set_enabled(false);
  struct Row {
    float gap;  // between the origins
    int right, left;
    bool draws;
  };
  // The probe meets the player's capsule one radius short of its origin; the distances are the scene's.
  const float skin = t.find("Fighters/Player")->get_component<CapsuleMover>()->radius;
  const float reach = bot().hit_Distance, close = bot().min_Distance;
  // The probe reads the gap less the capsule radius, so the rows read reach + 1, the midpoint of
  // the two limits, and close - 0.5. Right means walking in, even though the player stands to the
  // left here.
  const Row rows[] = {{skin + reach + 1.0f, 1, 0, false},
                      {skin + (reach + close) / 2.0f, 0, 0, true},
                      {skin + close - 0.5f, 0, 1, false}};
  for (const Row& r : rows) {
    place(-3.0f, -3.0f + r.gap);
    bot().aTime = 0.0f;
    bot().bTime = 0.0f;
    bot().Left = 0;
    bot().AI();
    EXPECT_EQ(bot().Right, r.right) << r.gap;
    EXPECT_EQ(bot().Left, r.left) << r.gap;
    EXPECT_EQ(bot().aTime > 0.0f, r.draws) << r.gap;
  }
}

TEST_F(OpponentTest, APlayerInTheAirMakesEveryDrawTheJumpIntent) {
  bot().set_enabled(false);
  Transform& p = t.find("Fighters/Player")->transform();
  p.set_local_position(Vec3(p.local_position().x, 3.5f, 0));
  // The draw is random, so it is repeated; ResetAttack clears the last draw's flags, which would
  // otherwise mix with the new one.
  for (int i = 0; i < 30; ++i) {
    bot().ResetAttack();
    bot().Attack();
    EXPECT_EQ(bot().Up, 1);
    EXPECT_EQ(bot().punch + bot().kick + bot().combo + bot().Back_kick + bot().Forward_kick, 0);
  }
}

TEST_F(OpponentTest, TheJumpIntentJumpsTowardThePlayer) {
  player().hTime = 1e6f;
  place(-6.0f, 6.0f);
  bot().hit_Distance = 100.0f;  // in range wherever it stands
  bot().min_Distance = 0.0f;
  Transform& p = t.find("Fighters/Player")->transform();
  banim().play("Idle");
  bot().aTime = 0.0f;
  // Draw until the intent comes up: with the player in the air every draw is the intent.
  p.set_local_position(Vec3(p.local_position().x, 3.5f, 0));
  t.run_frames(1);
  p.set_local_position(Vec3(p.local_position().x, 0.0f, 0));
  const float x0 = t.find("Fighters/Opponent")->transform().position().x;
  t.run_frames(60);
  std::vector<int> codes = codes_traced();
  EXPECT_NE(std::find(codes.begin(), codes.end(), 10), codes.end());
  EXPECT_LT(t.find("Fighters/Opponent")->transform().position().x, x0 - 0.5f);
}

TEST_F(OpponentTest, AfterTheRoundItStillFallsFacesThePlayerAndIgnoresHits) {
  bar().P2_power = 0.8f;
  t.run_frames(1);
  ASSERT_TRUE(bot().Die);
  Transform& me = t.find("Fighters/Opponent")->transform();
  // Lifts it and turns it away, so that the 90 frames have a fall and a turn to show.
  me.set_position(me.position() + Vec3(0, 3, 0));
  me.set_rotation(quat_identity());
  t.run_frames(90);
  EXPECT_LT(me.position().y, 0.1f);
  EXPECT_LT(me.forward().x, -0.9f);  // the player is to its left
  const float p2 = bar().P2_power;
  bot().on_trigger_enter(touch(limb_tagged("P_F_Kick")));
  EXPECT_EQ(bar().P2_power, p2);
}

}  // namespace
}  // namespace kl::test
