// The older bot-colour and opponent ladder menu (MainGUI) in its own scene: the bot's colour, the
// locks and arrows of the ladder, Escape, the music switch, the fight it loads, the VS screen the
// scene may raise, and our way back to the Extras list.
#include "menus/MainGUI.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/audio.hpp"
#include "platform/core/FieldOverride.hpp"
#include "platform/render.hpp"

namespace kl::test {
namespace {

class PaintMenu : public ::testing::Test {
 protected:
  void open(MenuScenes& s) {
    s.start("MenuPaint");
    s.frames(1);
  }
  void SetUp() override { open(m); }
  MainGUI& menu(MenuScenes& s) { return s.component<MainGUI>("Menu"); }
  MainGUI& menu() { return menu(m); }
  // The screen rectangle of the last button drawn in that style (empty when it was not drawn).
  static std::vector<float> button_rect(MenuScenes& s, const std::string& style) {
    std::vector<float> out;
    const auto dump = s.engine().system<GuiSystem>()->dump();
    for (auto& e : dump["elements"])
      if (e["kind"] == "button" && e.value("style", "") == style) out = e["rect"].get<std::vector<float>>();
    return out;
  }
  bool drawn(const std::string& style) { return !button_rect(m, style).empty(); }
  static void press(MenuScenes& s, const std::string& style) {
    auto r = button_rect(s, style);
    ASSERT_EQ(r.size(), 4u) << style << " is not drawn";
    s.click(r[0] + r[2] / 2, r[1] + r[3] / 2);
  }
  void press(const std::string& style) { press(m, style); }
  static void to_colours(MenuScenes& s) {
    s.seconds(0.7);  // the main screen slides in
    press(s, "Play");
    s.seconds(0.7);
  }
  static void to_opponents(MenuScenes& s) {
    to_colours(s);
    press(s, "Next");
  }
  void to_colours() { to_colours(m); }
  void to_opponents() { to_opponents(m); }
  std::string costume() {
    auto& t = m.find("Bot/Model/Bot_Costume")->get_component<MeshRenderer>()->texture;
    return t ? t->path() : "(none)";
  }
  int colour_lines() {
    int n = 0;
    for (auto& e : m.events_of("log")) n += e.fields.value("text", std::string()).find("BotColor") != std::string::npos;
    return n;
  }
  MenuScenes m;
};

TEST_F(PaintMenu, AFreshInstallOpensTheFirstOpponentAndTheArrowsWalkTheLadderWithItsLocks) {
  EXPECT_EQ(m.prefs().get_int("Level0", 0), 1);
  to_opponents();
  m.frames(1);
  EXPECT_EQ(menu().index, -1);
  EXPECT_TRUE(drawn("Fight"));
  EXPECT_FALSE(drawn("Lock"));
  EXPECT_FALSE(drawn("Left"));  // none before the first
  press("Right");
  EXPECT_FALSE(menu().Lock_);
  m.frames(1);
  // Locked from the next frame on, and Fight, Lock and Back hidden for one second.
  EXPECT_TRUE(menu().Lock_);
  EXPECT_TRUE(menu().disable_);
  EXPECT_FALSE(drawn("Lock"));
  EXPECT_FALSE(drawn("Back"));
  m.seconds(0.9);
  EXPECT_TRUE(menu().disable_);
  m.seconds(0.2);
  EXPECT_FALSE(menu().disable_);
  EXPECT_TRUE(drawn("Lock"));
  EXPECT_FALSE(drawn("Fight"));
  for (int i = 0; i < 4; ++i) press("Right");
  EXPECT_EQ(menu().index, -6);  // opponent 5
  m.frames(1);
  EXPECT_FALSE(drawn("Right"));
  EXPECT_TRUE(drawn("Left"));
  // Unlocked by its key, the same opponent shows Fight at the next frame.
  m.prefs().set_int("Level5", 1);
  m.seconds(1.1);
  EXPECT_FALSE(menu().Lock_);
  EXPECT_TRUE(drawn("Fight"));
}

TEST_F(PaintMenu, TheStoredColourDressesTheBotAndAColourOffTheListLeavesItWithOneLine) {
  struct Case {
    const char* what;
    int stored;  // -100: missing
    int worn;    // -1: the model's own
  };
  std::string own;
  {
    MenuScenes s;
    s.engine().scenes().set_overrides({*FieldOverride::parse("Menu#MainGUI.Bot_Color=[]")});
    s.prefs().set_int("BotColor", 0);
    open(s);
    auto& t = s.find("Bot/Model/Bot_Costume")->get_component<MeshRenderer>()->texture;
    own = t ? t->path() : "(none)";
  }
  for (Case c : {Case{"missing", -100, 0}, Case{"stored 3", 3, 3}, Case{"too big", 6, -1}, Case{"negative", -1, -1}}) {
    MenuScenes s;
    if (c.stored != -100) s.prefs().set_int("BotColor", c.stored);
    open(s);
    auto& t = s.find("Bot/Model/Bot_Costume")->get_component<MeshRenderer>()->texture;
    const std::string worn = t ? t->path() : "(none)";
    const std::string colours[] = {"yellow", "blue", "green", "red", "orange", "silver"};
    if (c.worn >= 0) {
      EXPECT_NE(worn.find("bot_" + std::to_string(c.worn) + "_" + colours[c.worn]), std::string::npos) << c.what << worn;
    } else {
      EXPECT_EQ(worn, own) << c.what;
    }
    int lines = 0;
    for (auto& e : s.events_of("log")) lines += e.fields.value("text", std::string()).find("BotColor") != std::string::npos;
    EXPECT_EQ(lines, c.worn >= 0 ? 0 : 1) << c.what;
  }
  // A colour button dresses the bot at once and stores the choice.
  to_colours();
  press("Green");
  EXPECT_EQ(m.prefs().get_int("BotColor", -1), 2);
  EXPECT_NE(costume().find("bot_2_green"), std::string::npos);
}

TEST_F(PaintMenu, EscapeOpensTheQuitDialogOnlyFromTheMainScreen) {
  m.press_key(Key::Escape);
  EXPECT_TRUE(menu().Quit_bool);
  m.frames(1);
  EXPECT_TRUE(drawn("Yes"));
  EXPECT_FALSE(drawn("Play"));  // the dialog alone
  m.press_key(Key::Escape);
  EXPECT_FALSE(menu().Quit_bool);
  m.press_key(Key::Escape);
  press("No");
  EXPECT_FALSE(menu().Quit_bool);
  to_colours();
  m.press_key(Key::Escape);
  EXPECT_FALSE(menu().Quit_bool);
  press("Next");
  m.press_key(Key::Escape);
  EXPECT_FALSE(menu().Quit_bool);
}

TEST_F(PaintMenu, WithMusicMissingTheMusicPlaysAndItsSwitchStoresZeroAndStopsIt) {
  AudioSource& music = m.component<AudioSource>("MainMusic");
  EXPECT_TRUE(music.is_playing());
  EXPECT_EQ(menu().Music_, "Music");
  m.seconds(0.7);
  press("Music");
  EXPECT_EQ(m.prefs().get_int("Music", -1), 0);
  EXPECT_FALSE(music.is_playing());
  EXPECT_EQ(menu().Music_, "Music_Off");
  m.frames(1);
  press("Music_Off");
  EXPECT_EQ(m.prefs().get_int("Music", -1), 1);
  EXPECT_TRUE(music.is_playing());
}

TEST_F(PaintMenu, FightLoadsTheOpponentsSceneThreeSecondsLaterReadingTheOpponentThen) {
  to_opponents();
  m.frames(1);
  m.prefs().set_int("Lose", 2);
  press("Fight");
  EXPECT_EQ(m.prefs().get_int("Lose", -1), 0);
  bool vs_sound = false;
  for (auto& e : m.events_of("sound")) vs_sound = vs_sound || e.fields["clip"] == "assets/sounds/ui/vs.ogg";
  EXPECT_TRUE(vs_sound);
  m.seconds(2.9);
  EXPECT_EQ(m.scene(), "MenuPaint");
  m.seconds(0.2);
  EXPECT_EQ(m.scene(), "Level0");
  // Right in the wait changes the scene that loads, a locked one too.
  MenuScenes s;
  open(s);
  to_opponents(s);
  s.frames(1);
  press(s, "Fight");
  s.seconds(0.5);
  press(s, "Right");
  s.seconds(2.6);
  EXPECT_EQ(s.scene(), "Level1");
}

TEST_F(PaintMenu, TheVsScreenTheSceneRaisesShowsNoRivalBeforeNextAndTheChosenOneAfter) {
  MenuScenes s;
  s.engine().scenes().set_overrides({*FieldOverride::parse("Menu#MainGUI.Vs_bool=true")});
  open(s);
  s.seconds(1.5);
  EXPECT_FALSE(s.drew("screens/portrait_takio.png"));
  const auto p1 = s.rect_of("screens/portrait_shadow.png");
  ASSERT_EQ(p1.size(), 4u);
  EXPECT_FLOAT_EQ(p1[1], 400 - 400 / 2);  // placed by its own height (400)
  int lines = 0;
  for (auto& e : s.events_of("log")) lines += e.fields.value("text", std::string()).find("no opponent portrait") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // After Next the first opponent's portrait comes in on the right.
  menu(s).Vs_bool = false;
  to_opponents(s);
  menu(s).Vs_bool = true;
  s.seconds(1.5);
  EXPECT_TRUE(s.drew("screens/portrait_takio.png"));
}

TEST_F(PaintMenu, OurBackButtonReturnsToTheExtrasList) {
  m.prefs().set_int("PolicyCheckDB", 1);
  m.tap("BackToExtras");
  m.frames(2);
  EXPECT_EQ(m.scene(), "MainDup");
  EXPECT_TRUE(m.shown("Canvas/ExtrasPanel"));
}

}  // namespace
}  // namespace kl::test
