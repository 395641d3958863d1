// The practice scene's fighter: the costume colour from the stored choice, the practice rows with
// the tutorial step each one advances, the pin to its spot.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/GameComponents.hpp"
#include "fight/practicePlayer.hpp"
#include "foundations/StoredKeys.hpp"
#include "menus/GUIDE.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// The practice scene, headless, with its fighter on.
struct PracticeScene {
  // Loads "Testing" with the stored colour, or none stored when `colour` is empty.
  void open(std::optional<int> colour = std::nullopt) {
    register_game_components(t.engine->registry());
    Status s = t.engine->scenes().load_catalogue("assets/build.json");
    ASSERT_TRUE(s.is_ok()) << s.message();
    if (colour) t.engine->prefs().set_int(keys::BotColor, *colour);
    t.start("Testing");
    t.run_frames(2);
    ASSERT_NE(fighter().Anim, nullptr);
  }
  practicePlayer& fighter() { return *t.find("Spot/Fighter")->get_component<practicePlayer>(); }
  GUIDE& guide() { return *t.find("Guide")->get_component<GUIDE>(); }
  Animator& anim() { return *fighter().Anim; }
  TouchButton* button(const std::string& name) { return t.find("Controls/" + name)->get_component<TouchButton>(); }
  MeshRenderer& costume() { return *t.find("Spot/Fighter/Model/Bot_Costume")->get_component<MeshRenderer>(); }
  std::string costume_texture() {
    const auto& tex = costume().texture;
    return tex ? tex->path() : std::string("(none)");
  }
  void release_all() {
    for (const char* b : {"Up", "Down", "Left", "Right", "punch", "kick", "combo", "Block"}) button(b)->tap_count = 0;
  }
  // One frame with these buttons held, from `state` with "AnimNum" at `before`.
  int frame_with(const std::vector<std::string>& buttons, const char* state = "Idle", int before = 1) {
    release_all();
    anim().set_int("AnimNum", before);
    anim().play(state);
    for (const std::string& b : buttons) button(b)->tap_count = 1;
    t.run_frames(1);
    return anim().get_int("AnimNum");
  }
  std::size_t colour_warnings() const {
    std::size_t n = 0;
    for (const TraceEvent& e : t.events_of("log"))
      if (e.fields.value("text", std::string()).find("BotColor") != std::string::npos) ++n;
    return n;
  }

  TestEngine t{KICKLINE_SOURCE_ROOT};
};

class PracticeFighterTest : public ::testing::Test, public PracticeScene {};

TEST(PracticeColour, StoredIndexPicksTheTextureAndAnIndexOffTheListKeepsTheScenes) {
  // What the model itself dresses the costume in, before any stored choice.
  std::string scene_texture;
  {
    TestEngine t{KICKLINE_SOURCE_ROOT};
    register_game_components(t.engine->registry());
    ASSERT_TRUE(t.engine->scenes().load_catalogue("assets/build.json").is_ok());
    t.start("Testing");
    t.find("Spot/Fighter")->get_component<practicePlayer>()->set_enabled(false);
    t.run_frames(1);
    auto& tex = t.find("Spot/Fighter/Model/Bot_Costume")->get_component<MeshRenderer>()->texture;
    scene_texture = tex ? tex->path() : "(none)";
  }
  // The model's own texture must differ from the colour files, or "kept" would prove nothing.
  ASSERT_NE(scene_texture, "assets/textures/models/bot_0_yellow.png");
  struct Case {
    std::optional<int> stored;
    std::string expect;  // a colour file name, or empty for the scene's own texture
    std::size_t warnings;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "bot_0_yellow", 0}, {0, "bot_0_yellow", 0}, {1, "bot_1_blue", 0}, {2, "bot_2_green", 0},
      {3, "bot_3_red", 0}, {4, "bot_4_orange", 0}, {5, "bot_5_silver", 0},
      {-1, "", 1}, {6, "", 1}, {1000, "", 1},
  };
  for (const Case& c : cases) {
    PracticeScene f;
    const std::string name = c.stored ? std::to_string(*c.stored) : std::string("nothing stored");
    f.open(c.stored);
    if (c.expect.empty())
      EXPECT_EQ(f.costume_texture(), scene_texture) << name;
    else
      EXPECT_EQ(f.costume_texture(), "assets/textures/models/" + c.expect + ".png") << name;
    EXPECT_EQ(f.colour_warnings(), c.warnings) << name;
  }
}

TEST(PracticeColour, DressLeavesAnObjectWithoutRendererAlone) {
  TestEngine t;
  t.write_scenes({{"S", R"({"objects": [{"name": "Bare"}]})"}});
  t.start("S");
  std::vector<AssetRef<Texture>> none;
  SceneObject* bare = t.find("Bare");
  EXPECT_FALSE(practicePlayer::dress(*t.engine, *bare, none, 0));
  EXPECT_FALSE(practicePlayer::dress(*t.engine, *bare, {nullptr}, 0));
}

TEST_F(PracticeFighterTest, PracticeRowsSetTheirCodeAndAdvanceOnlyTheirOwnStep) {
  open();
  struct Row {
    const char* name;
    std::vector<std::string> buttons;
    const char* state;
    int before;     // "AnimNum" before the frame
    int code;
    int step;       // the hint this row advances, -1 for none
  };
  const std::vector<Row> rows = {
      {"Block+Down", {"Block", "Down"}, "Idle", 1, 19, -1},
      {"Block+Left", {"Block", "Left"}, "Idle", 1, 20, -1},
      {"Block beats kick", {"Block", "kick"}, "Idle", 1, 18, 2},
      {"kick+Left beats Up", {"kick", "Left", "Up"}, "Idle", 1, 16, 8},
      {"kick+Up beats Right", {"kick", "Up", "Right"}, "Idle", 1, 17, 9},
      {"kick+Right", {"kick", "Right"}, "Idle", 1, 21, 7},
      {"kick", {"kick"}, "Idle", 1, 8, 0},
      {"punch+Down", {"punch", "Down"}, "Idle", 1, 14, 11},
      {"punch+Right", {"punch", "Right"}, "Idle", 1, 15, 10},
      {"punch+Left is a plain punch", {"punch", "Left"}, "Idle", 1, 7, 1},
      {"punch again while punching", {"punch"}, "Idle", 7, 7, 1},
      {"combo", {"combo"}, "Idle", 1, 22, 12},
      {"Right", {"Right"}, "Idle", 1, 9, 6},
      {"Right already walking", {"Right"}, "Idle", 9, 9, -1},
      {"Left", {"Left"}, "Idle", 1, 12, 5},
      {"Left already backing", {"Left"}, "Idle", 12, 12, -1},
      {"Up", {"Up"}, "Idle", 1, 10, 3},
      {"Up already jumping", {"Up"}, "Idle", 10, 10, -1},
      {"Up in the jump does nothing", {"Up"}, "Jump", 10, 1, -1},
      {"Up in the jump goes on to Down", {"Up", "Down"}, "Jump", 10, 13, 4},
      {"Down", {"Down"}, "Idle", 1, 13, 4},
      {"nothing", {}, "Idle", 9, 1, -1},
  };
  for (const Row& r : rows) {
    // At its own step the row advances by exactly one; at every other step it leaves the count.
    for (int at : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
      guide().index = at;
      fighter().time = 0.0f;
      EXPECT_EQ(frame_with(r.buttons, r.state, r.before), r.code) << r.name << " at step " << at;
      EXPECT_EQ(guide().index, at == r.step ? at + 1 : at) << r.name << " at step " << at;
    }
  }
}

TEST_F(PracticeFighterTest, HeldMovesAdvanceOnceAndStunAndDieIgnoreInput) {
  open();
  guide().index = 0;
  frame_with({"kick"});
  EXPECT_EQ(guide().index, 1);
  frame_with({"kick"});
  EXPECT_EQ(guide().index, 1);  // a second kick does nothing more
  // A count below zero still counts as the first hint.
  guide().index = -3;
  frame_with({"kick"});
  EXPECT_EQ(guide().index, -2);

  guide().index = 0;
  fighter().time = 1.0f;
  EXPECT_EQ(frame_with({"kick"}), 1);
  EXPECT_EQ(guide().index, 0);
  fighter().time = 0.0f;
  fighter().Die = true;
  EXPECT_EQ(frame_with({"kick"}), 1);
  EXPECT_EQ(guide().index, 0);
}

TEST_F(PracticeFighterTest, AHitReactionOverridesTheButtons) {
  open();
  guide().index = 0;
  EXPECT_EQ(frame_with({"kick"}, "Hit1", 3), 1);
  EXPECT_EQ(guide().index, 0);
}

TEST_F(PracticeFighterTest, TheFighterStaysOnItsSpot) {
  open();
  Transform& spot = t.find("Spot/Fighter")->transform();
  // Walking backward moves it for one frame at most.
  release_all();
  button("Left")->tap_count = 1;
  anim().set_int("AnimNum", 12);
  anim().play("walkBackward");
  t.run_frames(1);
  const float moved = std::abs(spot.local_position().z) + std::abs(spot.local_position().x);
  EXPECT_GT(moved, 0.0f);
  EXPECT_LT(moved, 0.1f);
  for (int i = 0; i < 30; ++i) {
    anim().play("walkBackward");
    t.run_frames(1);
    EXPECT_LT(std::abs(spot.local_position().z), 0.1f);
  }
  // Walking forward with the default max_distance of 0 never moves it.
  release_all();
  t.run_frames(1);
  button("Right")->tap_count = 1;
  anim().set_int("AnimNum", 9);
  for (int i = 0; i < 30; ++i) {
    anim().play("Walk");
    t.run_frames(1);
    EXPECT_EQ(spot.local_position().z, 0.0f) << i;
    EXPECT_EQ(spot.local_position().x, 0.0f) << i;
  }
  // Fallen through the floor: back up to its spot.
  spot.set_local_position(Vec3(2.0f, -5.0f, 3.0f));
  t.run_frames(1);
  EXPECT_GT(spot.local_position().y, -1.0f);
}

}  // namespace
}  // namespace kl::test
