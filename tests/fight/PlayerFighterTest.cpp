// The player's fighter in a real ladder scene: the input rows in order, hit reception with blocks,
// immunity and the "Enemy" cancel, the special meter, the crouch capsule, facing, the round end.
#include <gtest/gtest.h>

#include <map>

#include "fight/FightFixture.hpp"

namespace kl::test {
namespace {

// Feeds button taps, keys and limb touches to the player's fighter in a loaded scene and checks
// the animator code, limb tags, bars, meter and collider that follow. For input, a test presets
// timers or an animator state, presses something and then runs frames, because input is read while
// frames run; touches go straight to on_trigger_enter and need no frame. Pressed buttons, held
// keys, meters and trace events can carry over within a test, so loops reset them or compare
// differences.
class PlayerFighterTest : public FightFixture {
 protected:
  TouchButton* button(const std::string& name) { return t.find("Controls/" + name)->get_component<TouchButton>(); }
  // Clears what an earlier row pressed, so that a row sees its own buttons and no others.
  void release_all() {
    for (const char* b : {"Up", "Down", "Left", "Right", "punch", "kick", "combo", "Block"}) button(b)->tap_count = 0;
  }
};

TEST_F(PlayerFighterTest, InputRowsApplyInOrderAndKeysReachOnlyPlainMoves) {
  quiet_opponent();
  struct Row {
    const char* name;
    std::vector<std::string> buttons;
    std::vector<Key> keys;
    const char* state;  // the state played before the frame
    int code;
    // The striking pair of limbs gets the tag that the opponent's hit reception reads, and the
    // other pair goes neutral with b_; a plain kick tags the feet P_Punch.
    const char* feet;   // expected limb tags, "" to skip
    const char* hands;
  };
  // The first matching input rule wins, so kick, Left and Up together give 16 rather than the
  // jump's 10. Keys reach the plain moves: H with the Down button gives 18, not the 19 of Block
  // with Down, and K with D gives 7, not 15. The Up button starts no new jump while jumping and
  // falls through, to 1 alone or to 13 with Down, while the W key still gives 10.
  const std::vector<Row> rows = {
      {"Block+Down", {"Block", "Down"}, {}, "Idle", 19, "", ""},
      {"Block+Left", {"Block", "Left"}, {}, "Idle", 20, "", ""},
      {"Block alone", {"Block"}, {}, "Idle", 18, "", ""},
      {"key H with the Down button", {"Down"}, {Key::H}, "Idle", 18, "", ""},
      {"kick+Left beats Up", {"kick", "Left", "Up"}, {}, "Idle", 16, "P_B_Kick", "b_"},
      {"kick+Up beats Right", {"kick", "Up", "Right"}, {}, "Idle", 17, "P_F_Kick", "b_"},
      {"kick+Right", {"kick", "Right"}, {}, "Idle", 21, "P_Punch", "b_"},
      {"kick alone", {"kick"}, {}, "Idle", 8, "P_Punch", "b_"},
      {"key J", {}, {Key::J}, "Idle", 8, "P_Punch", "b_"},
      {"punch+Down", {"punch", "Down"}, {}, "Idle", 14, "b_", "P_D_Punch"},
      {"punch+Right", {"punch", "Right"}, {}, "Idle", 15, "b_", "P_F_Punch"},
      {"punch+Left", {"punch", "Left"}, {}, "Idle", 7, "b_", "P_Punch"},
      {"key K", {}, {Key::K}, "Idle", 7, "b_", "P_Punch"},
      {"keys K and D: no forward punch", {}, {Key::K, Key::D}, "Idle", 7, "b_", "P_Punch"},
      {"combo", {"combo"}, {}, "Idle", 22, "P_F_Kick", "P_F_Punch"},
      {"key L", {}, {Key::L}, "Idle", 22, "P_F_Kick", "P_F_Punch"},
      {"Right", {"Right"}, {}, "Idle", 9, "", ""},
      {"key D", {}, {Key::D}, "Idle", 9, "", ""},
      {"Left", {"Left"}, {}, "Idle", 12, "", ""},
      {"key A", {}, {Key::A}, "Idle", 12, "", ""},
      {"Up", {"Up"}, {}, "Idle", 10, "", ""},
      {"Up while jumping", {"Up"}, {}, "Jump", 1, "", ""},
      {"Up while jumping, with Down", {"Up", "Down"}, {}, "Jump", 13, "", ""},
      {"key W while jumping", {}, {Key::W}, "Jump", 10, "", ""},
      {"Down", {"Down"}, {}, "Idle", 13, "", ""},
      {"key S", {}, {Key::S}, "Idle", 13, "", ""},
      {"nothing", {}, {}, "Idle", 1, "", ""},
  };
  for (const Row& r : rows) {
    release_all();
    player().time = 0.0f;
    panim().set_int("AnimNum", 1);
    panim().play(r.state);
    for (const std::string& b : r.buttons) button(b)->tap_count = 1;
    for (Key k : r.keys) key(k, true);
    t.run_frames(1);
    EXPECT_EQ(code(panim()), r.code) << r.name;
    // An empty string has a zero first character, which skips the tag checks for moves that are
    // not strikes.
    if (*r.feet) {
      EXPECT_EQ(player().L_Foot->tag(), r.feet) << r.name;
      EXPECT_EQ(player().R_Foot->tag(), r.feet) << r.name;
      EXPECT_EQ(player().L_Hand->tag(), r.hands) << r.name;
      EXPECT_EQ(player().R_Hand->tag(), r.hands) << r.name;
    }
    for (Key k : r.keys) key(k, false);
    // The release gets a frame of its own, or the key could still count as held in the next row.
    t.run_frames(1);
  }
}

TEST_F(PlayerFighterTest, AttackSoundsMarkTheStartOfAStrikeAndTheForwardPunchIsSilent) {
  quiet_opponent();
  auto sounds_after = [&](std::vector<std::string> buttons, const char* state) {
    release_all();
    t.find("Fighters/Player")->get_component<AudioSource>()->stop();
    panim().play(state);
    player().time = 0.0f;
    for (auto& b : buttons) button(b)->tap_count = 1;
    std::size_t before = t.events_of("sound").size();
    t.run_frames(1);
    return t.events_of("sound").size() - before;
  };
  EXPECT_EQ(sounds_after({"punch"}, "Idle"), 1u);
  EXPECT_EQ(sounds_after({"punch"}, "Kick"), 0u);   // an attack already plays
  EXPECT_EQ(sounds_after({"combo"}, "Kick"), 1u);   // the combo has no state test
  EXPECT_EQ(sounds_after({"punch", "Right"}, "Idle"), 0u);
}

TEST_F(PlayerFighterTest, StunIgnoresInputButGravityAndFacingGoOn) {
  quiet_opponent();
  // A full second of stun outlasts the ten frames, so the pressed punch must not reach code 7; the
  // fall shows that gravity does not wait for the stun to end.
  player().time = 1.0f;
  button("punch")->tap_count = 1;
  Transform& tr = t.find("Fighters/Player")->transform();
  tr.set_position(tr.position() + Vec3(0, 2, 0));
  tr.set_rotation(quat_identity());
  float y0 = tr.position().y;
  t.run_frames(10);
  EXPECT_NE(code(panim()), 7);
  EXPECT_LT(tr.position().y, y0);
  t.run_frames(60);
  // Grounded again: turned toward the opponent (to the right), about the vertical axis only.
  Quat q = tr.rotation();
  // Zero x and z parts mean a turn about the vertical axis alone, with no tilt.
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_GT(tr.forward().x, 0.9f);
}

struct Reception {
  const char* name;
  const char* state;
  const char* tag;
  float hTime;
  bool die;
  // expected
  bool stunned, immune, blocked;
  float damage;
  int code;  // 0: unchanged
  bool meter;
  bool cancel;
};

void PrintTo(const Reception& c, std::ostream* os) { *os << c.name; }

class PlayerReceptionTest : public PlayerFighterTest, public ::testing::WithParamInterface<Reception> {};

TEST_P(PlayerReceptionTest, BlocksImmunityAndTheCancel) {
  const Reception& r = GetParam();
  quiet_opponent();
  player().hTime = r.hTime;
  player().time = 0.0f;
  player().Die = r.die;
  panim().play(r.state);
  panim().set_int("AnimNum", 1);
  panim().set_bool("cancel", false);
  const float p1 = bar().P1_power, meter = bar().P2_power_hit;
  player().on_trigger_enter(touch(limb_tagged(r.tag)));
  // A block stuns but starts no immunity and costs no power, so stun and immunity are checked
  // apart.
  EXPECT_EQ(player().time > 0.0f, r.stunned);
  EXPECT_EQ(player().hTime == player().Hit_Time, r.immune);
  EXPECT_FLOAT_EQ(p1 - bar().P1_power, r.damage);
  EXPECT_EQ(code(panim()), r.code ? r.code : 1);
  EXPECT_FLOAT_EQ(meter - bar().P2_power_hit, r.meter ? 0.15f : 0.0f);
  EXPECT_EQ(panim().get_bool("cancel"), r.cancel);
  EXPECT_EQ(t.events_of("block").size(), r.blocked ? 1u : 0u);
}

// Attacking gives the player no immunity, unlike the opponent. Blocking still works once the round
// is decided, where an unblocked strike is ignored. An E_ tag without listed damage stuns and
// charges the meter but costs no power. Enemy raises cancel and nothing else, even during
// immunity.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerReceptionTest,
    ::testing::Values(
        Reception{"forward punch taken", "Idle", "E_F_Punch", 0, false, true, true, false, 0.08f, 4, true, false},
        Reception{"taken while attacking", "Punch", "E_B_Kick", 0, false, true, true, false, 0.12f, 5, true, false},
        Reception{"blocked", "Block", "E_F_Kick", 0, false, true, false, true, 0, 0, false, false},
        Reception{"low block", "LowBlock", "E_D_Punch", 0, false, true, false, true, 0, 0, false, false},
        Reception{"back block", "BackBlock", "E_Punch", 0, false, true, false, true, 0, 0, false, false},
        Reception{"block holds after the round", "Block", "E_Punch", 0, true, true, false, true, 0, 0, false, false},
        Reception{"immune", "Idle", "E_Punch", 0.2f, false, false, false, false, 0, 0, false, false},
        Reception{"decided round", "Idle", "E_Punch", 0, true, false, false, false, 0, 0, false, false},
        Reception{"unlisted E_ tag", "Idle", "E_Elbow", 0, false, true, true, false, 0, 0, true, false},
        Reception{"own limb", "Idle", "P_Punch", 0, false, false, false, false, 0, 0, false, false},
        Reception{"neutral limb", "Idle", "b_", 0, false, false, false, false, 0, 0, false, false},
        Reception{"Enemy raises cancel", "Idle", "Enemy", 0, false, false, false, false, 0, 0, false, true},
        Reception{"Enemy raises cancel while immune", "Idle", "Enemy", 0.2f, false, false, false, false, 0, 0, false,
                  true}),
    [](const ::testing::TestParamInfo<Reception>& p) {
      // GoogleTest does not accept spaces in these names, so low block becomes low_block; the cast
      // matters because isalnum is undefined for negative char values.
      std::string n = p.param.name;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(PlayerFighterTest, TwoLimbsInOneFrameCountOnce) {
  quiet_opponent();
  player().hTime = 0.0f;
  const float p1 = bar().P1_power;
  player().on_trigger_enter(touch(limb_tagged("E_F_Kick")));
  // The first touch has set hTime, which turns this one away, so the kick's 0.12 is the whole
  // damage.
  player().on_trigger_enter(touch(limb_tagged("E_Punch")));
  EXPECT_FLOAT_EQ(p1 - bar().P1_power, 0.12f);
}

TEST_F(PlayerFighterTest, TheMeterIsFullOnlyAfterTheSeventhStrikeAndTheSpecialSpendsIt) {
  quiet_opponent();
  bar().P1_power_hit = 0.0f;
  // Six steps of 0.15 give 0.9, not yet full; the seventh gives 1.05, and only then does the
  // special empty the meter and clear the button's taps.
  for (int i = 0; i < 6; ++i) bar().SetHitPower_p1(0.15f);
  panim().play("SpecialAttack1");
  button("combo")->tap_count = 1;
  t.run_frames(1);
  EXPECT_EQ(bar().P1_power_hit, 0.9f);  // six steps: not yet
  bar().SetHitPower_p1(0.15f);
  panim().play("SpecialAttack1");
  button("combo")->tap_count = 2;
  t.run_frames(1);
  EXPECT_EQ(bar().P1_power_hit, 0.0f);
  EXPECT_EQ(button("combo")->tap_count, 0);
}

// The combo still asked for as it ends chains into the special only with the meter full (seven
// strikes on the opponent); short of that it plays the combo again and the meter stays.
TEST_F(PlayerFighterTest, AComboStillAskedForAsItEndsChainsIntoTheSpecialOnlyWithAFullMeter) {
  struct Case {
    int strikes;
    bool special;
  };
  for (const Case c : {Case{7, true}, Case{6, false}, Case{0, false}}) {
    SCOPED_TRACE(c.strikes);
    // Sets the fixture up afresh for each case; the first pass thereby repeats the SetUp that
    // GoogleTest has already run.
    SetUp();
    quiet_opponent();
    bar().P1_power_hit = 0.0f;
    for (int i = 0; i < c.strikes; ++i) bar().SetHitPower_p1(0.15f);
    const float meter = bar().P1_power_hit;
    // Marks where this case's state events begin, so that those already in the trace are not taken
    // for a new special.
    const std::size_t seen = t.events_of("state").size();
    key(Key::L, true);
    // 110 frames are about 1.83 s, past the combo's 1.61 s with the key still down, so the choice
    // made at its end falls inside the run.
    t.run_frames(110);  // past the end of the combo (1.61 s)
    key(Key::L, false);
    bool special = false;
    const auto states = t.events_of("state");
    for (std::size_t i = seen; i < states.size(); ++i)
      if (states[i].fields["object"] == "Fighters/Player" && states[i].fields["state"] == "Base Layer.SpecialAttack1")
        special = true;
    EXPECT_EQ(special, c.special);
    EXPECT_EQ(bar().P1_power_hit, c.special ? 0.0f : meter) << "the special spends the meter, nothing else does";
    if (!c.special) {
      EXPECT_TRUE(panim().current_state(0).is_name("Base Layer.Combo"));
    }
  }
}

TEST_F(PlayerFighterTest, CrouchFollowsTheClipCurvesWithoutGravity) {
  quiet_opponent();
  key(Key::S, true);
  t.run_frames(40);
  auto* cc = t.find("Fighters/Player")->get_component<CapsuleMover>();
  ASSERT_TRUE(panim().current_state(0).is_name("Base Layer.Crouch"));
  EXPECT_LT(cc->height, 7.0f);
  // Height and centre must equal the animator's curve values, so changing the clip's curves
  // changes the capsule with them.
  EXPECT_FLOAT_EQ(cc->height, panim().get_float("ColliderHeight"));
  EXPECT_FLOAT_EQ(cc->center.y, panim().get_float("ColliderCenter"));
  key(Key::S, false);
}

TEST_F(PlayerFighterTest, WalkingForwardStopsAtMaxDistanceAndTheProbeMeetsTheOpponent) {
  quiet_opponent();
  Transform& me = t.find("Fighters/Player")->transform();
  Transform& them = t.find("Fighters/Opponent")->transform();
  const float start_gap = them.position().x - me.position().x;
  const float probe = player().GetDistancce(t.find("Fighters/Opponent"));
  const float radius = t.find("Fighters/Opponent")->get_component<CapsuleMover>()->radius;
  EXPECT_NEAR(probe, start_gap - radius, 0.05f);  // the opponent's capsule, not a wall or a hand
  key(Key::D, true);
  t.run_frames(300);
  key(Key::D, false);
  const float gap = them.position().x - me.position().x;
  EXPECT_LT(gap, start_gap - 2.0f);
  EXPECT_NEAR(player().GetDistancce(t.find("Fighters/Opponent")), player().max_distance, 0.1f);
}

TEST_F(PlayerFighterTest, RoundEndSetsTheBoolsOnceAndHoldsTheCodeAtOne) {
  struct Row {
    const char* name;
    float p1, p2;
    bool time_over;
    const char* player_bool;
    const char* bot_bool;
    const char* player_not;
    const char* bot_not;
  };
  // The player's bar counts down from 1 and the opponent's up from 0, so 0.2 and 0.75 are beaten
  // values, and both at once make both fall. When time runs out, 0.5 and 0.5 are an equal loss of
  // half and go against the player; 0.6 and 0.5 mean 0.4 lost against 0.5, so the player wins.
  const Row rows[] = {
      {"player beaten", 0.2f, 0.0f, false, "Die", "Win", "Win", "Die"},
      {"opponent beaten", 1.0f, 0.75f, false, "Win", "Die", "Die", "Win"},
      {"both bars", 0.2f, 0.75f, false, "Die", "Die", "Win", "Win"},
      {"tie on time", 0.5f, 0.5f, true, "Die", "Win", "Win", "Die"},
      {"ahead on time", 0.6f, 0.5f, true, "Win", "Die", "Die", "Win"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    t.start("Levela0");
    t.run_frames(2);
    bar().P1_power = r.p1;
    bar().P2_power = r.p2;
    bar().Time_Over = r.time_over;
    t.run_frames(2);
    // Die marks the round as decided and is set on the winner too; the animator's Die and Win tell
    // the two apart.
    EXPECT_TRUE(player().Die);
    EXPECT_TRUE(bot().Die);
    EXPECT_TRUE(panim().get_bool(r.player_bool));
    EXPECT_FALSE(panim().get_bool(r.player_not));
    EXPECT_TRUE(banim().get_bool(r.bot_bool));
    EXPECT_FALSE(banim().get_bool(r.bot_not));
    EXPECT_EQ(code(panim()), 1);
    EXPECT_EQ(code(banim()), 1);
    // The smoke object is switched on when the opponent loses on time, so among these rows just
    // the last one shows it.
    bool smoke = t.find("Fighters/Opponent/Model/Root/Smoke")->active_self();
    EXPECT_EQ(smoke, r.time_over && std::string(r.bot_bool) == "Die");
  }
}

}  // namespace
}  // namespace kl::test
