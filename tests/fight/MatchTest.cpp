// The match in real fight scenes, headless: rounds, the reward, the next fight, pause, the keys.
#include <gtest/gtest.h>

#include "game/GameComponents.hpp"
#include "fight/PowerBar.hpp"
#include "fight/SmoothFollow.hpp"
#include "fight/VsPairing.hpp"
#include "foundations/StoredKeys.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// Starts fight scenes on a headless engine, advances them by counted frames and compares the
// PowerBar fields, the stored keys and the trace with the expected outcome. SetUp registers the
// components and loads the scene catalogue before a test calls t.start. Tests then write keys, bar
// values or result flags, run frames so that the game's own rules react, and read the results back
// through bar(), prefs() and the trace. The bar arithmetic and the pairing table are checked
// directly, without an engine.
constexpr int kFps = 60;

class MatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_components(t.engine->registry());
    Status s = t.engine->scenes().load_catalogue("assets/build.json");
    ASSERT_TRUE(s.is_ok()) << s.message();
  }
  // Looks the component up on each call because a round or a load can replace the scene; a
  // reference held across that could point at the old controller.
  PowerBar& bar() { return *t.find("Match/Controller")->get_component<PowerBar>(); }
  PreferenceStore& prefs() { return t.engine->prefs(); }
  void press(Key k) {
    InputEvent down;
    down.kind = InputEvent::Kind::key_down;
    down.key = k;
    InputEvent up = down;
    up.kind = InputEvent::Kind::key_up;
    t.engine->input().queue(down);
    t.engine->input().queue(up);
  }
  // Adding 0.5 rounds to the nearest frame: a product such as 3.9 * 60 that landed just under 234
  // would otherwise lose a frame to the cast.
  void seconds(double s) { t.run_frames(static_cast<int>(s * kFps + 0.5)); }
  // Plays one round to its decision and the routine's end: past the intro, then a win or a loss.
  void play_round(bool win) {
    seconds(6.5);
    // The fighters' round-end rule decides from the bars, as a finishing strike would leave them.
    if (win)
      bar().P2_power = 0.75f;
    else
      bar().P1_power = 0.25f;
    // Damage raises P2_power and lowers P1_power, which is why the beaten values are 0.75 for the
    // opponent and 0.25 for the player. The wait lets the result routine finish, so a following
    // call begins with the next round's intro.
    seconds(3.2);
  }
  std::string scene() const { return t.engine->scenes().current_name(); }
  // The match controller's own sounds (the fighters' are theirs).
  std::vector<TraceEvent> announcer_sounds() const {
    std::vector<TraceEvent> out;
    for (auto& e : t.events_of("sound"))
      if (e.fields["object"] == "Match/Controller") out.push_back(e);
    return out;
  }

  TestEngine t{KICKLINE_SOURCE_ROOT};
};

TEST(PowerBarMath, MetersStepInSinglePrecisionAndStopAtTheirLimits) {
  PowerBar bar;
  float expected = 0.0f;
  for (int i = 0; i < 6; ++i) {
    bar.SetHitPower_p1(0.15f);
    expected += 0.15f;
  }
  EXPECT_EQ(bar.P1_power_hit, 0.9f);
  EXPECT_EQ(bar.P1_power_hit, expected);
  // The limit is tested before the step, not applied to the sum: 0.9 still takes 0.15 and ends at
  // 1.05, and the next step is refused.
  bar.SetHitPower_p1(0.15f);
  EXPECT_EQ(bar.P1_power_hit, 1.05f);
  bar.SetHitPower_p1(0.15f);
  EXPECT_EQ(bar.P1_power_hit, 1.05f);  // full: no more
  bar.P1_power = 0.35f;
  bar.SetPower_p1(0.12f);
  EXPECT_FLOAT_EQ(bar.P1_power, 0.23f);  // nothing clamps it
  // The opponent's meter counts down: 0.1 less 0.15 gives about -0.05, and a meter already below
  // zero takes no more steps.
  bar.P2_power_hit = 0.1f;
  bar.SetHitPower_p2(0.15f);
  EXPECT_LT(bar.P2_power_hit, 0.0f);
  float below = bar.P2_power_hit;
  bar.SetHitPower_p2(0.15f);
  EXPECT_EQ(bar.P2_power_hit, below);
  bar.P2_power = 0.95f;
  bar.SetPower_p2(0.12f);
  EXPECT_GT(bar.P2_power, 1.0f);
}

TEST(VsPairingTest, EachLadderAnnouncesTheOtherHeroesInAscendingOrder) {
  struct Row {
    const char* scene;
    int left, right;
  };
  // The ladder letter fixes the left number, a to e giving 1 to 5, and the right number rises with
  // the digit while skipping the left one: Levelc gives 2, 4, 5. The first ladder runs 3, 4, 5, so
  // 2 is not met there.
  for (Row r : {Row{"Levela0", 1, 3}, Row{"Levela1", 1, 4}, Row{"Levela2", 1, 5}, Row{"Levelb0", 2, 3},
                Row{"Levelb1", 2, 4}, Row{"Levelb2", 2, 5}, Row{"Levelc0", 3, 2}, Row{"Levelc1", 3, 4},
                Row{"Levelc2", 3, 5}, Row{"Leveld0", 4, 2}, Row{"Leveld1", 4, 3}, Row{"Leveld2", 4, 5},
                Row{"Levele0", 5, 2}, Row{"Levele1", 5, 3}, Row{"Levele2", 5, 4}}) {
    auto p = vs_pairing(r.scene);
    ASSERT_TRUE(p.has_value()) << r.scene;
    EXPECT_EQ(p->first, r.left) << r.scene;
    EXPECT_EQ(p->second, r.right) << r.scene;
  }
  // No pairing is an empty optional: the digit 3, a missing ladder letter, lower case, a letter
  // past e and another scene's name give none.
  for (const char* none : {"Levela3", "Level0", "Level5", "levela0", "Levelf0", "Main"}) EXPECT_FALSE(vs_pairing(none)) << none;
}

struct RoundSequence {
  const char* name;
  int stale_lose;           // "Lose" left over from an earlier match
  std::vector<bool> rounds;  // true: the player wins the round
  bool won;
  // Stored values after the match. Round counts the rounds that did not end the match, so two
  // straight wins leave 1 and a match of three rounds leaves 2.
  int round_key, win_key, lose_key;
};

void PrintTo(const RoundSequence& c, std::ostream* os) { *os << c.name; }

class RoundSequenceTest : public MatchTest, public ::testing::WithParamInterface<RoundSequence> {};

TEST_P(RoundSequenceTest, EndsTheMatchAfterTheDecidingRound) {
  const RoundSequence& c = GetParam();
  prefs().set_int(keys::Lose, c.stale_lose);
  t.start("Levela0");
  for (std::size_t i = 0; i < c.rounds.size(); ++i) {
    ASSERT_FALSE(bar().game_Over) << "round " << i;
    play_round(c.rounds[i]);
  }
  EXPECT_TRUE(bar().game_Over);
  EXPECT_EQ(bar().Win_bool, c.won);
  EXPECT_EQ(bar().Lose_bool, !c.won);
  EXPECT_EQ(prefs().get_int(keys::Round), c.round_key);
  EXPECT_EQ(prefs().get_int(keys::Win), c.win_key);
  EXPECT_EQ(prefs().get_int(keys::Lose), c.lose_key);
  EXPECT_EQ(prefs().get_int(keys::LvlFailedAdCallDB), c.won ? 0 : 1);
  EXPECT_EQ(scene(), "Levela0");
}

// won_lost_won: the first win stores Win 1 and Round 1, the loss Lose 1 and Round 2, and the last
// win Win 2, which ends the match with Round still 2. stale_lose: the single win stores Win 1, but
// Lose is already 2, so the match counts as lost with Round 0.
INSTANTIATE_TEST_SUITE_P(Matches, RoundSequenceTest,
                         ::testing::Values(RoundSequence{"won_lost_won", 0, {true, false, true}, true, 2, 2, 1},
                                           RoundSequence{"two_won", 0, {true, true}, true, 1, 2, 0},
                                           RoundSequence{"two_lost", 0, {false, false}, false, 1, 0, 2},
                                           RoundSequence{"lost_won_lost", 0, {false, true, false}, false, 2, 1, 2},
                                           RoundSequence{"stale_lose", 2, {true}, false, 0, 1, 2}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MatchTest, TheIntroStartsTheClockSixSecondsInAndTheClockRunsOutOnce) {
  t.engine->scenes().set_overrides({*FieldOverride::parse("Match/Controller#PowerBar.Timer=2")});
  t.start("Levela0");
  // 5.9 and then 6.1 seconds bracket the six-second intro; two more bring the total to 8.1, just
  // past the end of the two-second clock.
  seconds(5.9);
  EXPECT_FALSE(bar().start);
  EXPECT_EQ(bar().time_, 2.0f);  // frozen at Timer through the intro
  seconds(0.2);
  EXPECT_TRUE(bar().start);
  seconds(2.0);
  EXPECT_TRUE(bar().Time_Over);
  EXPECT_EQ(bar().time_, 0.0f);
}

TEST_F(MatchTest, TheWinScreenPaysOncePerLoadAndAgainAfterAReload) {
  prefs().set_int(keys::CashDB, 500);
  t.start("Levela0");
  play_round(true);
  play_round(true);
  ASSERT_TRUE(bar().Win_bool);
  // About 300 frames on the win screen: a payment repeated per frame would show far more than 500
  // + 1000.
  seconds(5);
  EXPECT_EQ(prefs().get_int(keys::CashDB), 1500);
  EXPECT_EQ(prefs().get_int(keys::LvlCompleteAdCallDB), 1);
  // A new match in the same scene pays again.
  t.engine->scenes().load("Levela0");
  t.run_frames(1);
  bar().Win_bool = true;
  bar().game_Over = true;
  seconds(1);
  EXPECT_EQ(prefs().get_int(keys::CashDB), 2500);
}

TEST_F(MatchTest, NextWaitsFourSecondsShowsTheVsScreenFourMoreThenLoadsTheNextIndex) {
  t.start("Levelb1");
  play_round(true);
  play_round(true);
  ASSERT_TRUE(bar().Win_bool);
  // The routine runs up to its first wait inside this call, so Win_bool and AttackTime have
  // changed before any frame runs.
  bar().start_routine(bar().LoadNextLevel());
  EXPECT_FALSE(bar().Win_bool);
  EXPECT_EQ(prefs().get_float(keys::AttackTime), 2.5f - 0.8f);
  seconds(3.9);
  EXPECT_FALSE(bar().Vs_bool);
  seconds(0.2);
  EXPECT_TRUE(bar().Vs_bool);
  // 3.9 + 0.2 + 3.9 makes 8.0 seconds, still short of the load; the next 0.2 crosses it.
  seconds(3.9);
  EXPECT_EQ(scene(), "Levelb1");
  seconds(0.2);
  EXPECT_EQ(scene(), "Levelb2");
  EXPECT_EQ(t.engine->scenes().current_index(), 7);
  EXPECT_EQ(prefs().get_int(keys::Round), 0);
}

TEST_F(MatchTest, TheLastFightOfALadderShowsTheEndScreenAtOnce) {
  for (const char* last : {"Levela3", "Leveld3"}) {
    t.start(last);
    prefs().set_int(keys::Win, 2);
    prefs().set_float(keys::AttackTime, 0.9f);
    bar().Win_bool = true;
    bar().game_Over = true;
    bar().start_routine(bar().LoadNextLevel());
    EXPECT_TRUE(bar().End_Bool) << last;
    EXPECT_FALSE(bar().Vs_bool);
    EXPECT_EQ(prefs().get_int(keys::Win), 0);
    EXPECT_EQ(prefs().get_float(keys::AttackTime), 0.9f - 0.8f);
  }
  int yess = 0;
  for (auto& e : t.events_of("log"))
    if (e.fields["text"] == "Yess teek hogia") ++yess;
  EXPECT_EQ(yess, 1);  // only the first ladder's end says it
}

TEST_F(MatchTest, AttackTimeStepsDownTheLadderAndStopsAtPointOne) {
  t.start("Levela0");
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    seen.push_back(prefs().get_float(keys::AttackTime, keys::AttackTimeDefault));
    bar().start_routine(bar().LoadNextLevel());
  }
  // Repeats the float subtractions, 2.5, 1.7, 0.9 and about 0.1, since literals could differ in
  // the last bit. The fifth value equals the fourth: no step is taken below that.
  const float a = 2.5f, b = a - 0.8f, c = b - 0.8f, d = c - 0.8f;
  EXPECT_EQ(seen, (std::vector<float>{a, b, c, d, d}));
}

TEST_F(MatchTest, ThePauseButtonPausesRaisesTheAdvertFlagAndResumeGoesOn) {
  t.start("Levela0");
  seconds(1);
  auto click = [&](Vec2 at) {
    InputEvent e;
    e.position = at;
    for (auto kind : {InputEvent::Kind::mouse_move, InputEvent::Kind::mouse_down, InputEvent::Kind::mouse_up}) {
      e.kind = kind;
      t.engine->input().queue(e);
    }
    t.run_frames(3);
  };
  click(Vec2(602 + 21, 40 + 24));  // the middle of the pause button on 1280 x 800
  EXPECT_TRUE(bar().pause_bool);
  EXPECT_EQ(t.engine->time().time_scale, 0.0f);
  EXPECT_EQ(prefs().get_int(keys::PauseAdCallDB), 1);
  click(Vec2(0.33f * 1280, 0.875f * 800));  // Resume on the pause screen
  EXPECT_FALSE(bar().pause_bool);
  EXPECT_EQ(t.engine->time().time_scale, 1.0f);
}

TEST_F(MatchTest, TheBackKeyPausesInEveryStateAndTimeScaleZeroFreezesTheIntro) {
  t.start("Levela0");
  seconds(0.5);
  press(Key::Escape);
  t.run_frames(2);
  EXPECT_TRUE(bar().pause_bool);
  EXPECT_EQ(t.engine->time().time_scale, 0.0f);
  seconds(20);  // the intro and the clock hold
  EXPECT_FALSE(bar().start);
  press(Key::Escape);
  t.run_frames(2);
  EXPECT_FALSE(bar().pause_bool);
  // 0.5 before the pause plus 5.4 after it is 5.9, short of six; 0.3 more passes it. Time spent
  // paused adds nothing.
  seconds(5.4);
  EXPECT_FALSE(bar().start);
  seconds(0.3);
  EXPECT_TRUE(bar().start);
  // On a result screen too.
  bar().game_Over = true;
  bar().Lose_bool = true;
  press(Key::Escape);
  t.run_frames(2);
  EXPECT_TRUE(bar().pause_bool);
  // Escape pauses without writing PauseAdCallDB, unlike the on-screen button.
  EXPECT_TRUE(t.events_of("prefs").empty() ||
              std::none_of(t.events.begin(), t.events.end(),
                           [](const TraceEvent& e) { return e.event == "prefs" && e.fields["key"] == keys::PauseAdCallDB; }));
}

TEST_F(MatchTest, AnnouncementsPlayOnlyWhenSoundStatusIsExactlyTrue) {
  for (const char* value : {"True", "true", "False", ""}) {
    // The trace keeps growing across the loop, so the sounds of the previous value are dropped
    // first.
    t.events.clear();
    prefs().set_string(keys::SoundStatus, value);
    t.start("Levela0");
    seconds(6.5);
    auto sounds = announcer_sounds();
    if (std::string(value) == "True") {
      ASSERT_EQ(sounds.size(), 2u) << value;
      EXPECT_EQ(sounds[0].fields["clip"], "assets/sounds/announcer/round_1.ogg");
      EXPECT_EQ(sounds[1].fields["clip"], "assets/sounds/announcer/fight.ogg");
    } else {
      EXPECT_TRUE(sounds.empty()) << value;
    }
  }
}

TEST_F(MatchTest, RoundBannerAndSoundFollowTheRoundKey) {
  prefs().set_string(keys::SoundStatus, "True");
  // Round counts from zero: 2 selects the third banner and the final-round clip.
  prefs().set_int(keys::Round, 2);
  t.start("Levela0");
  // The banner heads for the camera; hold the camera still at x 0.
  t.run_frames(1);
  t.find("Match/Camera")->get_component<SmoothFollow>()->set_enabled(false);
  t.find("Match/Camera")->transform().set_position(Vec3(0, 1, -51));
  seconds(2.1);
  EXPECT_NEAR(t.find("Match/Banners/Round3")->transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(t.find("Match/Banners/Round1")->transform().position().x, -60.0f, 0.01f);
  EXPECT_EQ(announcer_sounds().at(0).fields["clip"], "assets/sounds/announcer/round_final.ogg");
}

TEST_F(MatchTest, RestartClearsTheMatchKeysAndMenuKeepsThem) {
  prefs().set_float(keys::AttackTime, 1.7f);
  t.start("Levela0");
  play_round(false);
  play_round(false);
  ASSERT_TRUE(bar().Lose_bool);
  bar().ClearPref();  // what the lose screen's Restart does before the reload
  EXPECT_EQ(prefs().get_int(keys::Lose), 0);
  EXPECT_EQ(prefs().get_float(keys::AttackTime), 1.7f);
}

}  // namespace
}  // namespace kl::test
