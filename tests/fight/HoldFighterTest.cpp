// The hold-to-strike fighter (PlayerRelativeControlMy) in its own fight scene: with a plain machine
// that moves only when told, the input tests against bools, limb tags, codes, movement and sounds;
// strikes taken; the round's end. With the scene's own machine: hits of one kind react each time and
// a walk keeps going while held and stops when let go.
#include <gtest/gtest.h>

#include "game/GameComponents.hpp"
#include "fight/AI_Bot.hpp"
#include "fight/PlayerRelativeControlMy.hpp"
#include "fight/PowerBar.hpp"
#include "menus/GUI_MainScript.hpp"
#include "platform/core/FieldOverride.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// The tests drive the HoldFight scene through real engine frames: they put the fighter in a known
// state, queue keys or write a button's tap_count, run a frame, then read back animator
// parameters, limb tags, root movement and traced sounds. Strikes go straight to the fighter's
// trigger handler and need no frame. Inputs have to be set before the frame that should see them,
// and baselines are taken just before it, since sounds and positions are judged as differences.
// One fighter serves all the rows of a test, so state is reset between them.
class HoldFighter : public ::testing::Test {
 protected:
  // `plain`: the fixture machine in place of the scene's.
  void open(bool plain) {
    register_game_components(t.engine->registry());
    Status s = t.engine->scenes().load_catalogue("assets/build.json");
    // A fatal check here leaves only open(); the calling test goes on running.
    ASSERT_TRUE(s.is_ok()) << s.message();
    // The override has to be registered before start() builds the scene, or the scene's own
    // machine would be loaded.
    if (plain)
      t.engine->scenes().set_overrides(
          {*FieldOverride::parse("Fighters/Player/Model#Animator.controller=tests/fixtures/anim/bools_plain.json")});
    t.start("HoldFight");
    t.run_frames(2);
    ASSERT_NE(player().Anim, nullptr);
  }
  PlayerRelativeControlMy& player() { return *t.find("Fighters/Player")->get_component<PlayerRelativeControlMy>(); }
  AI_Bot& bot() { return *t.find("Fighters/Opponent")->get_component<AI_Bot>(); }
  PowerBar& bar() { return *t.find("Match/Controller")->get_component<PowerBar>(); }
  Animator& anim() { return *player().Anim; }
  // Null means the object or its TouchButton is absent. The test for missing controls relies on
  // that; other callers dereference at once, so their buttons must exist.
  TouchButton* button(const std::string& name) {
    SceneObject* o = t.find("Controls/" + name);
    return o ? o->get_component<TouchButton>() : nullptr;
  }
  void key(Key k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
    e.key = k;
    t.engine->input().queue(e);
  }
  // Clears touch buttons only. Held keys stay down until a key_up event is queued.
  void release_all() {
    for (const char* b : {"Left", "Right", "punch", "kick", "Block"}) button(b)->tap_count = 0;
  }
  // How far the fighter went along its own facing in the last frame (+ toward the opponent).
  float advance(Vec3 before) {
    // The ground displacement is projected on the facing, so sideways and vertical motion do not
    // count. The facing is read after the move. With an older starting point it gives the net
    // distance over all the frames since.
    Vec3 d = t.find("Fighters/Player")->transform().position() - before;
    Vec3 f = t.find("Fighters/Player")->transform().transform_direction(Vec3(0, 0, 1));
    return d.x * f.x + d.z * f.z;
  }
  // Counts from the start of the trace, so callers subtract an earlier count.
  int sounds_from_player() {
    int n = 0;
    for (auto& e : t.events_of("sound")) n += e.fields["object"] == "Fighters/Player";
    return n;
  }
  SceneObject& limb_tagged(const std::string& tag) {
    SceneObject& o = t.engine->scene()->create_object("TestLimb" + std::to_string(++limbs_));
    o.set_tag(tag);
    return o;
  }
  // Calls the handler directly, so the strike's effects can be checked before any frame or physics
  // step runs.
  void struck(const std::string& tag) {
    Contact c;
    c.other_object = &limb_tagged(tag);
    player().on_trigger_enter(c);
  }

  TestEngine t{KICKLINE_SOURCE_ROOT};
  int limbs_ = 0;
};

TEST_F(HoldFighter, EveryInputIsTestedEachFrameAgainstBoolsTagsCodesMovementAndSounds) {
  open(true);
  bot().set_enabled(false);
  // Long enough to keep strikes from counting for the whole test; tests of strikes set it to 0
  // instead.
  player().hTime = 1e6f;
  struct Row {
    const char* name;
    std::vector<std::string> buttons;
    std::vector<Key> keys;
    const char* state;  // played before the frame
    int code_before;
    bool stunned;       // the block's or a strike's stun holds the input
    bool punching, kicking, blocking;
    int code;
    const char* feet;   // "" to skip
    const char* hands;
    int moved;          // +1 forward, -1 backward, 0 still
    int sounds;         // attack sounds started this frame
  };
  const float step = 1.0f / 60.0f;
  // Attacks and the block show in bools and leave the code at 1, while walking writes 9 forward or
  // 10 backward. Movement follows the state being played, not the code: Right in Idle writes 9 but
  // takes no step, and only a row already in WalkFW moves.
  const std::vector<Row> rows = {
      {"punch", {"punch"}, {}, "Idle", 1, false, true, false, false, 1, "b_", "P_Punch", 0, 1},
      {"key K", {}, {Key::K}, "Idle", 1, false, true, false, false, 1, "b_", "P_Punch", 0, 1},
      {"punch while attacking: no sound", {"punch"}, {}, "Punch", 1, false, true, false, false, 1, "b_", "P_Punch", 0, 0},
      {"kick", {"kick"}, {}, "Idle", 1, false, false, true, false, 1, "P_Punch", "b_", 0, 1},
      {"punch with kick: both, the kick's tags, one sound", {"punch", "kick"}, {}, "Idle", 1, false, true, true, false, 1,
       "P_Punch", "b_", 0, 1},
      {"Block", {"Block"}, {}, "Idle", 1, false, false, false, true, 1, "", "", 0, 0},
      {"key H", {}, {Key::H}, "Idle", 1, false, false, false, true, 1, "", "", 0, 0},
      {"Right from the idle: the code, no step", {"Right"}, {}, "Idle", 1, false, false, false, false, 9, "", "", 0, 0},
      {"key D in the walk", {}, {Key::D}, "WalkFW", 9, false, false, false, false, 9, "", "", 1, 0},
      {"Left in the walk back", {"Left"}, {}, "WalkBW", 10, false, false, false, false, 10, "", "", -1, 0},
      {"Right with Left: backward wins", {"Right", "Left"}, {}, "WalkBW", 1, false, false, false, false, 10, "", "", -1, 0},
      {"a walk released keeps its code", {}, {}, "WalkFW", 9, false, false, false, false, 9, "", "", 0, 0},
      {"W, S, L and nothing else: nothing", {}, {Key::W, Key::S, Key::L}, "Idle", 1, false, false, false, false, 1, "", "", 0, 0},
      {"keys held while stunned change nothing", {"punch", "Right"}, {Key::J}, "Idle", 1, true, false, false, false, 1, "",
       "", 0, 0},
  };
  for (const Row& r : rows) {
    // Bools, code, stun and tags outlast a row, so all are put back before the next one.
    release_all();
    anim().set_bool("Punching", false);
    anim().set_bool("Kick", false);
    anim().set_bool("Block", false);
    anim().set_int("AnimNum", r.code_before);
    anim().play(r.state);
    player().time = r.stunned ? 1.0f : 0.0f;
    // Unarmed tags first, so a "P_Punch" found later was written by the measured frame and not
    // left by an earlier row.
    for (auto* limb : {player().L_Foot.get(), player().R_Foot.get(), player().L_Hand.get(), player().R_Hand.get()})
      limb->set_tag("b_");
    t.run_frames(1);  // the state is in place before the input comes
    // The settling frame also ran the controller, so the stun is written again and the measured
    // frame starts at exactly 1 or 0.
    player().time = r.stunned ? 1.0f : 0.0f;
    for (const std::string& b : r.buttons) button(b)->tap_count = 1;
    for (Key k : r.keys) key(k, true);
    const int sounds = sounds_from_player();
    const Vec3 before = t.find("Fighters/Player")->transform().position();
    t.run_frames(1);
    EXPECT_EQ(anim().get_bool("Punching"), r.punching) << r.name;
    EXPECT_EQ(anim().get_bool("Kick"), r.kicking) << r.name;
    EXPECT_EQ(anim().get_bool("Block"), r.blocking) << r.name;
    EXPECT_EQ(anim().get_int("AnimNum"), r.code) << r.name;
    if (*r.feet) {
      EXPECT_EQ(player().L_Foot->tag(), r.feet) << r.name;
      EXPECT_EQ(player().R_Foot->tag(), r.feet) << r.name;
      EXPECT_EQ(player().L_Hand->tag(), r.hands) << r.name;
      EXPECT_EQ(player().R_Hand->tag(), r.hands) << r.name;
    }
    const float went = advance(before);
    // One frame backward is -4/60, about -0.067. The 0.02 tolerance is well under that, so
    // standing still cannot pass for a step; a still row gets the tighter 0.001.
    const float wanted = r.moved > 0 ? player().forwardSpeed * step : r.moved < 0 ? -4.0f * step : 0.0f;  // backwardSpeed 4
    EXPECT_NEAR(went, wanted, r.moved ? 0.02f : 1e-3f) << r.name;
    EXPECT_EQ(sounds_from_player() - sounds, r.sounds) << r.name;
    // The release is only queued here and takes effect in the frames run below.
    for (Key k : r.keys) key(k, false);
    release_all();
    player().time = 0.0f;
    anim().play("Idle");
    t.run_frames(3);  // the attack sound has ended
    while (player().object().get_component<AudioSource>()->is_playing()) t.run_frames(1);
  }
}

TEST_F(HoldFighter, APushedFighterRaisesGetHittingEveryFrameAndKeepsItsBools) {
  open(true);
  bot().set_enabled(false);
  player().hTime = 1e6f;
  // Raised with no punch input behind it, so it stays up only if the pushed fighter leaves its
  // input unread.
  anim().set_bool("Punching", true);
  anim().set_bool("Kick", false);
  anim().play("Hit");
  t.run_frames(1);
  key(Key::J, true);
  // From Idle this would write code 9, so a code still at 1 shows the walk is ignored too.
  button("Right")->tap_count = 1;
  for (int i = 0; i < 5; ++i) {
    // Lowered before each frame, so finding it true proves that this frame raised it.
    anim().set_bool("GetHitting", false);
    const Vec3 before = t.find("Fighters/Player")->transform().position();
    t.run_frames(1);
    EXPECT_TRUE(anim().get_bool("GetHitting")) << i;
    // The expected step is about -0.033, and the tolerance accepts roughly -0.053 to -0.013, which
    // rules out standing still.
    EXPECT_NEAR(advance(before), -2.0f / 60.0f, 0.02f) << i;  // pushed back at 2 a second
    EXPECT_TRUE(anim().get_bool("Punching"));                 // not read while pushed
    EXPECT_FALSE(anim().get_bool("Kick"));
    EXPECT_EQ(anim().get_int("AnimNum"), 1);  // no code 1 written, none other either
  }
}

TEST_F(HoldFighter, StrikesTakenShowNoHitEffectIgnoreTheMenuSwitchAndFeedTheMeterEvenUnlisted) {
  open(true);
  bot().set_enabled(false);
  // Muted on purpose: the listed strike must still be heard.
  GUI_MainScript::isSoundOff = true;
  struct Case {
    const char* tag;
    int code;
    float damage;
    bool hurt_sound;
  };
  // The unlisted tag changes neither code nor health and makes no sound, yet the meter still moves
  // by 0.15.
  for (Case c : {Case{"E_Punch", 3, 0.03f, true}, Case{"E_Nothing", 1, 0.0f, false}}) {
    // Immunity and stun are cleared for each case, so the first strike cannot shield the fighter
    // from the second.
    player().hTime = 0.0f;
    player().time = 0.0f;
    anim().set_int("AnimNum", 1);
    while (player().object().get_component<AudioSource>()->is_playing()) t.run_frames(1);
    // Starting at 1 leaves room for the fall, to 0.85 after one strike.
    bar().P2_power_hit = 1.0f;
    const float power = bar().P1_power, meter = bar().P2_power_hit;
    const int sounds = static_cast<int>(t.events_of("sound").size());
    struck(c.tag);
    EXPECT_EQ(anim().get_int("AnimNum"), c.code) << c.tag;
    EXPECT_NEAR(power - bar().P1_power, c.damage, 1e-5f) << c.tag;
    EXPECT_NEAR(meter - bar().P2_power_hit, 0.15f, 1e-5f) << c.tag;  // the opponent's meter fills downward
    EXPECT_EQ(static_cast<int>(t.events_of("sound").size()) - sounds, c.hurt_sound ? 1 : 0) << c.tag;
    t.run_frames(1);
  }
  // Reset by hand, as this fixture has no TearDown. The checks above do not return early, so the
  // line is reached even when they fail.
  GUI_MainScript::isSoundOff = false;
  for (const char* effect : {"HitSpark", "BlockFlash"}) EXPECT_EQ(t.find(effect), nullptr) << effect;
  // Walks the registered fields to show that the type has no such field, not merely an empty one.
  for (const FieldInfo& f : player().type().fields()) EXPECT_NE(f.name, "Hit_Effect");
  // A fresh object shows the type's default, whatever the scene sets.
  EXPECT_EQ(PlayerRelativeControlMy().backwardSpeed, 4.0f);
}

TEST_F(HoldFighter, TheWinnerCelebratesAndTheSpecialStepSkipsTheMissingCombo) {
  open(true);
  bot().set_enabled(false);
  EXPECT_FALSE(player().combo);
  anim().play("SpecialAttack1");
  // A full meter during the special attack must be spent to 0 even though there is no combo object
  // to act on.
  bar().P1_power_hit = 1.0f;
  t.run_frames(1);
  EXPECT_EQ(bar().P1_power_hit, 0.0f);
  // Past the opponent's limit of 0.7, so the player wins the round.
  bar().P2_power = 0.75f;
  t.run_frames(1);
  EXPECT_TRUE(anim().get_bool("Celebrate"));
  EXPECT_FALSE(anim().get_bool("Die"));
  // The controller's own Die field goes true for the winner as well; only the animator's bool of
  // that name tells the loser apart.
  EXPECT_TRUE(player().Die);
}

TEST_F(HoldFighter, TheControllerRunsFromTheFirstFrameWhileTheFightStartSkipsItsEmptyPlayer) {
  // Set up by hand because open() runs two frames, and the enabled flags must be read before the
  // first.
  register_game_components(t.engine->registry());
  ASSERT_TRUE(t.engine->scenes().load_catalogue("assets/build.json").is_ok());
  t.start("HoldFight");
  EXPECT_TRUE(player().enabled());
  EXPECT_FALSE(bot().enabled());
  t.run_frames(1);
  EXPECT_EQ(anim().get_bool("Skip"), true);  // its start ran in the first frame
  // 300 frames, five seconds at 60 a second.
  t.run_frames(60 * 5);                     // the fight start's announcements
  EXPECT_TRUE(bot().enabled());
  EXPECT_TRUE(player().enabled());
  EXPECT_TRUE(t.find("Controls")->active_self());
  for (const char* missing : {"Up", "Down", "combo"}) EXPECT_EQ(button(missing), nullptr) << missing;
}

TEST_F(HoldFighter, WithItsOwnMachineHitsOfOneKindReactEachTimeAndAWalkStopsWhenLetGo) {
  open(false);
  bot().set_enabled(false);
  t.run_frames(30);
  // The same strike twice: the second must react like the first, so the first may not leave its
  // code or GetHitting behind.
  for (int n = 0; n < 2; ++n) {
    player().hTime = 0.0f;
    struck("E_Punch");
    t.run_frames(1);
    EXPECT_TRUE(anim().current_state(0).is_tag("Hit")) << n;
    int frames = 0;
    // The cap of 600 frames, ten seconds, turns a machine stuck in its reaction into a failure
    // instead of an endless loop.
    while (!anim().current_state(0).is_name("Base Layer.Idle") && frames < 600) {
      t.run_frames(1);
      ++frames;
    }
    EXPECT_LT(frames, 600) << n;
    EXPECT_FALSE(anim().get_bool("GetHitting")) << n;
    EXPECT_EQ(anim().get_int("AnimNum"), 1) << n;
  }
  // Held for three seconds: the walk never drops out and goes on moving.
  player().hTime = 1e6f;
  // One key_down is enough; the key counts as held until the key_up below.
  key(Key::D, true);
  // Time for the machine to leave Idle before the walk is required in every frame.
  t.run_frames(10);
  ASSERT_TRUE(anim().current_state(0).is_name("Base Layer.WalkFW"));
  const Vec3 start = t.find("Fighters/Player")->transform().position();
  for (int i = 0; i < 180; ++i) {
    t.run_frames(1);
    ASSERT_TRUE(anim().current_state(0).is_name("Base Layer.WalkFW")) << i;
  }
  EXPECT_GT(advance(start), 2.0f);
  key(Key::D, false);
  int frames = 0;
  while (!anim().current_state(0).is_name("Base Layer.Idle") && frames < 300) {
    t.run_frames(1);
    ++frames;
  }
  // The length is that of the state the loop ended in, Idle on success, plus a second's margin: a
  // state of 1 second allows fewer than 120 frames. A long state could let the 300-frame cap
  // through, so the name is checked as well.
  EXPECT_LT(frames, static_cast<int>(anim().current_state(0).length * 60.0f) + 60);
  EXPECT_TRUE(anim().current_state(0).is_name("Base Layer.Idle"));
}

}  // namespace
}  // namespace kl::test
