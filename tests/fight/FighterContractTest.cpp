// The rules both fighters share: the round-end rule in each fighter's order, the strike table and
// the limb tags, the sound gate.
#include <gtest/gtest.h>

#include "fight/FighterContract.hpp"
#include "fight/FightFixture.hpp"
#include "menus/GUI_MainScript.hpp"

namespace kl::test {
namespace {

// The first three tests are tables that call FighterContract's static functions with no scene, so
// a row is only inputs and expected outputs. The sound gate runs on FightFixture instead, because
// it needs a live AudioSource, the stored prefs and the engine's traced events. Its rows share one
// engine and one static sound flag, so what a row sets lasts into the next unless the loop resets
// it.
TEST(RoundEndRule, EachFighterTakesItsOwnFirstRowAndATieOnTimeGoesToTheOpponent) {
  struct Row {
    const char* name;
    float p1, p2;
    bool time_over;
    bool decided, player_won, opponent_won;
  };
  // Both limits are strict: the player's bar loses below 0.3 and the opponent's above 0.7, so 0.29
  // decides and 0.3 does not. With 0.2 and 0.8 both limits are passed and each fighter reports its
  // own defeat, which is why neither has won there.
  const Row rows[] = {
      {"open round", 0.5f, 0.5f, false, false, false, false},
      {"player beaten", 0.29f, 0.2f, false, true, false, true},
      {"player at the limit is not beaten", 0.3f, 0.2f, false, false, false, false},
      {"opponent beaten", 0.8f, 0.71f, false, true, true, false},
      {"opponent at the limit is not beaten", 0.8f, 0.7f, false, false, false, false},
      {"both bars: each fighter takes its own first row", 0.2f, 0.8f, false, true, false, false},
      {"time: player ahead", 0.8f, 0.3f, true, true, true, false},
      {"time: opponent ahead", 0.4f, 0.5f, true, true, false, true},
      {"time: tie goes to the opponent", 0.5f, 0.5f, true, true, false, true},
  };
  for (const Row& r : rows) {
    RoundEnd p = FighterContract::round_end(FighterSide::player, r.p1, r.p2, r.time_over);
    RoundEnd o = FighterContract::round_end(FighterSide::opponent, r.p1, r.p2, r.time_over);
    EXPECT_EQ(p.decided, r.decided) << r.name;
    EXPECT_EQ(o.decided, r.decided) << r.name;
    // The winner is not part of the contract while the round is open, so won is left unchecked.
    if (!r.decided) continue;
    EXPECT_EQ(p.won, r.player_won) << r.name;
    EXPECT_EQ(o.won, r.opponent_won) << r.name;
  }
}

TEST(StrikeTable, TagsSelectRowsOnlyWithTheRightPrefix) {
  struct Row {
    const char* tag;
    const char* prefix;
    int reaction;  // 0: no row
    float damage;
    int sound;
  };
  // A row needs the prefix and a listed name: "P_Punch" fails on the prefix for "E_", "E_Kick" has
  // the prefix but no row, and "Enemy" lacks the underscore.
  const Row rows[] = {
      {"E_Punch", "E_", 3, 0.03f, 0},  {"E_F_Punch", "E_", 4, 0.08f, 1}, {"E_D_Punch", "E_", 4, 0.1f, 2},
      {"E_F_Kick", "E_", 5, 0.12f, 3}, {"E_B_Kick", "E_", 5, 0.12f, 4},  {"P_B_Kick", "P_", 5, 0.12f, 4},
      {"P_Punch", "E_", 0, 0, 0},      {"E_Kick", "E_", 0, 0, 0},        {"b_", "E_", 0, 0, 0},
      {"Enemy", "E_", 0, 0, 0},        {"E_", "E_", 0, 0, 0},            {"", "P_", 0, 0, 0},
  };
  for (const Row& r : rows) {
    const StrikeRow* row = FighterContract::strike_row(r.tag, r.prefix);
    if (r.reaction == 0) {
      EXPECT_EQ(row, nullptr) << r.tag;
      continue;
    }
    // Fatal, because the next checks dereference the row.
    ASSERT_NE(row, nullptr) << r.tag;
    EXPECT_EQ(row->reaction, r.reaction) << r.tag;
    // Exact float equality holds only while the table stores the same float constant as this row.
    EXPECT_EQ(row->damage, r.damage) << r.tag;
    EXPECT_EQ(row->hurt_sound, r.sound) << r.tag;
  }
}

TEST(LimbTags, CodesSixEightAndThirteenArmDifferentLimbsOnEachSide) {
  // Folds the result into "feet/hands", with "-" for a code that arms nothing on that side.
  auto tags = [](FighterSide s, int code) {
    auto t = FighterContract::limb_tags(s, code);
    return t ? std::string(t->feet) + "/" + t->hands : std::string("-");
  };
  EXPECT_EQ(tags(FighterSide::player, 6), "-");
  EXPECT_EQ(tags(FighterSide::opponent, 6), "E_Punch/b_");
  EXPECT_EQ(tags(FighterSide::player, 8), "P_Punch/b_");
  EXPECT_EQ(tags(FighterSide::opponent, 8), "b_/E_F_Punch");
  EXPECT_EQ(tags(FighterSide::player, 13), "-");
  EXPECT_EQ(tags(FighterSide::opponent, 13), "E_D_Punch/E_D_Punch");
  EXPECT_EQ(tags(FighterSide::player, 18), "-");
  EXPECT_EQ(tags(FighterSide::opponent, 18), "E_F_Kick/E_Punch");
  EXPECT_EQ(tags(FighterSide::player, 21), "P_Punch/b_");
  EXPECT_EQ(tags(FighterSide::player, 22), "P_F_Kick/P_F_Punch");
  EXPECT_EQ(tags(FighterSide::opponent, 22), "E_F_Kick/E_F_Punch");
  EXPECT_EQ(tags(FighterSide::player, 9), "-");
}

class SoundGateTest : public FightFixture {
 protected:
  // The flag is static and outlives the engine, so a muted row would silence later tests.
  void TearDown() override { GUI_MainScript::isSoundOff = false; }
};

TEST_F(SoundGateTest, PlaysOnlyWhenSoundIsOnAndTheSourceIsQuiet) {
  AudioSource* source = t.find("Fighters/Player")->get_component<AudioSource>();
  ASSERT_NE(source, nullptr);
  AssetRef<AudioClip> clip = player().sound_clip.at(0);
  struct Row {
    const char* name;
    bool sound_off;
    bool playing;
    int sound_key;  // -1: not stored
    bool plays;
  };
  // The unstored-key row must stay first: -1 only skips the write, and no row removes a stored
  // key.
  const Row rows[] = {
      {"key never stored counts as on", false, false, -1, true}, {"all clear", false, false, 1, true},
      {"process flag off", true, false, 1, false}, {"source busy", false, true, 1, false},
      {"key 0", false, false, 0, false},           {"key 2", false, false, 2, false},
  };
  for (const Row& r : rows) {
    source->stop();
    if (r.playing) {
      source->set_clip(clip);
      source->play();
    }
    GUI_MainScript::isSoundOff = r.sound_off;
    if (r.sound_key >= 0) t.engine->prefs().set_int("Sound", r.sound_key);
    // Counted after the busy row's own play(), so only the gated call can change the difference.
    std::size_t before = t.events_of("sound").size();
    bool played = FighterContract::play_gated(*t.engine, source, player().sound_clip.at(1));
    EXPECT_EQ(played, r.plays) << r.name;
    EXPECT_EQ(t.events_of("sound").size() - before, r.plays ? 1u : 0u) << r.name;
  }
}

}  // namespace
}  // namespace kl::test
