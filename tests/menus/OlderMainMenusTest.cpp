// The two-hero menu (GUI_Main) and the five-hero menu (GUI_MainMy) in their scenes: music from
// "Music", the VS slide, the heroes they load, the quit dialogs, the five-hero music switch, and
// our way back to the Extras list.
#include "menus/GUI_Main.hpp"
#include "menus/GUI_MainMy.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/audio.hpp"

namespace kl::test {
namespace {

// Searches the GUI dump of the last frame run, so at least one frame must have passed since the
// scene started. When several buttons share a style the last one drawn wins, and an empty vector
// means that none was drawn.
std::vector<float> button_rect(MenuScenes& s, const std::string& style) {
  std::vector<float> out;
  const auto dump = s.engine().system<GuiSystem>()->dump();
  for (auto& e : dump["elements"])
    if (e["kind"] == "button" && e.value("style", "") == style) out = e["rect"].get<std::vector<float>>();
  return out;
}
// Aims at the centre of the button as last drawn, and runs three frames in all: two in click() and
// one more. The ASSERT leaves only this helper, so after a button that is not drawn the calling
// test still goes on.
void press(MenuScenes& s, const std::string& style) {
  auto r = button_rect(s, style);
  ASSERT_EQ(r.size(), 4u) << style << " is not drawn";
  s.click(r[0] + r[2] / 2, r[1] + r[3] / 2);
  s.frames(1);  // drawn again after what the press did
}

TEST(DuoMenu, AtFullHdPlayIsScaledAndTheMusicSwitchStoresZeroAndStopsTheMusic) {
  MenuScenes s(1920, 1080);
  s.start("MenuDuo");
  s.frames(1);
  // The scale differs per axis: 1920/1280 = 1.5 and 1080/800 = 1.35, so this is the reference
  // rectangle 210, 370, 350, 133.
  EXPECT_EQ(button_rect(s, "Play"), (std::vector<float>{315, 499.5f, 525, 179.55f}));
  AudioSource& music = s.component<AudioSource>("MainMusic");
  EXPECT_TRUE(music.is_playing());  // "Music" missing reads 1
  EXPECT_EQ(s.prefs().get_float("AttackTime", 0), 2.5f);
  press(s, "Music");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(s.prefs().get_int("Music", -1), 0);
  EXPECT_FALSE(music.is_playing());
  s.frames(1);
  EXPECT_FALSE(button_rect(s, "MusicOff").empty());
}

TEST(DuoMenu, TheVsPortraitsSlideInForOnePointTwoEightSecondsAndKariaSwapsThemAndLoadsHerLadder) {
  struct Case {
    const char* hero;  // "" to keep the first
    const char* left;  // portrait on the left
    const char* scene;
  };
  for (Case c : {Case{"", "screens/portrait_takio.png", "Levela0"}, Case{"Karia", "screens/portrait_karia.png", "Levelb0"}}) {
    MenuScenes s;
    s.start("MenuDuo");
    s.frames(1);
    press(s, "Play");
    if (*c.hero) press(s, c.hero);
    press(s, "Fight");
    GUI_Main& menu = s.component<GUI_Main>("Menu");
    EXPECT_TRUE(menu.Vs_bool) << c.hero;
    EXPECT_EQ(s.prefs().get_int("Round", -1), 0);
    // 72 frames on top of those press() ran after the release, still short of 1.28 s; the 9 frames
    // of the next wait carry the slide past it.
    s.seconds(1.2);
    EXPECT_LT(menu.p1_pos, 0.0f) << c.hero;  // not in yet
    s.seconds(0.15);
    EXPECT_GE(menu.p1_pos, 0.0f) << c.hero;
    EXPECT_LE(menu.p2_pos, 0.0f) << c.hero;
    // Pictures come in drawing order, so index 1 is the second one the Menu object drew.
    EXPECT_EQ(s.pictures("Menu")[1], c.left) << c.hero;
    // Brings the waits since Fight to 72 + 9 + 102 = 183 frames, just over three seconds.
    s.seconds(1.7);
    EXPECT_EQ(s.scene(), c.scene) << c.hero;
  }
}

TEST(DuoMenu, EscapeTogglesTheQuitDialogWhoseNoClosesItAndOurButtonGoesBackToExtras) {
  MenuScenes s;
  // Any value but 1 would raise the consent dialog when MainDup loads.
  s.prefs().set_int("PolicyCheckDB", 1);
  s.start("MenuDuo");
  s.frames(1);
  s.press_key(Key::Escape);
  GUI_Main& menu = s.component<GUI_Main>("Menu");
  EXPECT_TRUE(menu.Quit_bool);
  press(s, "No");
  EXPECT_FALSE(menu.Quit_bool);
  s.tap("BackToExtras");
  s.frames(2);
  EXPECT_EQ(s.scene(), "MainDup");
  EXPECT_TRUE(s.shown("Canvas/ExtrasPanel"));
}

class FiveMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    m.prefs().set_int("PolicyCheckDB", 1);
    m.start("MenuFive");
    m.frames(1);
  }
  // Looks the component up anew on each call, so it works only while MenuFive is the current
  // scene.
  GUI_MainMy& menu() { return m.component<GUI_MainMy>("Menu"); }
  MenuScenes m;
};

TEST_F(FiveMenu, PlayWithoutAChoiceThenFightLoadsTheFirstLadder) {
  EXPECT_TRUE(m.shown("Line-up/Takio"));
  EXPECT_FALSE(m.shown("Heroes/Takio"));
  // Clicks the middle of the area: (0.64 + 0.1) * 1280 = 947.2 across and (0.6 + 0.1) * 800 = 560
  // down.
  m.click_fraction(0.64f, 0.6f, 0.2f, 0.2f);
  EXPECT_TRUE(menu().selection_);
  EXPECT_TRUE(m.shown("Heroes/Takio"));
  EXPECT_FALSE(m.shown("Line-up/Takio"));
  m.click_fraction(0.64f, 0.65f, 0.3f, 0.3f);
  EXPECT_TRUE(menu().Vs_bool);
  m.frames(1);
  EXPECT_TRUE(m.drew("ui/loading_label.png"));
  m.seconds(3.1);
  EXPECT_EQ(m.scene(), "Levela0");
}

TEST_F(FiveMenu, TheMusicSwitchIsHeardAndItsPictureFollowsEachPress) {
  AudioSource& music = m.component<AudioSource>("MainMusic");
  EXPECT_TRUE(music.is_playing());
  EXPECT_TRUE(m.drew("ui/btn_music_on.png"));
  m.click_fraction(0.89f, 0.2f, 0.1f, 0.15f);
  m.frames(1);
  // The stored text runs opposite to the key's name: "True" once the music is stopped, "False"
  // once it plays again.
  EXPECT_EQ(m.prefs().get_string("Music On"), "True");
  EXPECT_FALSE(music.is_playing());
  EXPECT_TRUE(m.drew("ui/btn_music_off.png"));
  m.click_fraction(0.89f, 0.2f, 0.1f, 0.15f);
  m.frames(1);
  EXPECT_EQ(m.prefs().get_string("Music On"), "False");
  EXPECT_TRUE(music.is_playing());
  EXPECT_TRUE(m.drew("ui/btn_music_on.png"));
  // The sound switch keeps the menu's own flag; the fighters' process-wide one is left alone.
  m.click_fraction(0.89f, 0.36f, 0.1f, 0.15f);
  EXPECT_TRUE(menu().isSoundOff);
  EXPECT_FALSE(GUI_MainScript::isSoundOff);
}

TEST_F(FiveMenu, TheQuitDialogIsInScreenPixelsWhileTheVsScreenIsScaled) {
  for (auto [w, h] : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
    // A menu of its own for each size, since the fixture's is fixed at 1280 x 800.
    MenuScenes s(w, h);
    s.start("MenuFive");
    s.frames(1);
    s.press_key(Key::Escape);
    // The 640 x 400 dialog centred on (640, 400) whatever the screen.
    EXPECT_EQ(s.rect_of("ui/quit_dialog.png"), (std::vector<float>{320, 200, 640, 400})) << w;
    EXPECT_EQ(s.rect_of("ui/btn_no.png"), (std::vector<float>{720, 460, 138, 80})) << w;
    // The dialog has to be closed again before the clicks that lead to the VS screen.
    s.press_key(Key::Escape);
    s.click_fraction(0.64f, 0.6f, 0.2f, 0.2f);
    s.click_fraction(0.64f, 0.65f, 0.3f, 0.3f);
    s.frames(1);
    // 1 and 1 on the first screen, 1.5 and 1.35 on the second, where the loading label's top is
    // 500 * 1.35 = 675.
    const float sx = static_cast<float>(w) / 1280.0f, sy = static_cast<float>(h) / 800.0f;
    const auto bg = s.rect_of("screens/vs_bg.png");
    EXPECT_EQ(bg, (std::vector<float>{0, 0, 1280 * sx, 800 * sy})) << w;
    const auto loading = s.rect_of("ui/loading_label.png");
    // rect_of() gives an empty vector for a picture that was not drawn, so the size is checked
    // before indexing.
    ASSERT_EQ(loading.size(), 4u);
    EXPECT_FLOAT_EQ(loading[1], 500 * sy) << w;
  }
}

}  // namespace
}  // namespace kl::test
