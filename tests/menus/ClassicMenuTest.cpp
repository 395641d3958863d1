// The immediate-mode main menu in its own scene: screens, switches, the quit dialog, the VS screen
// and the ladder it loads.
#include "menus/GUI_MainScript.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/anim.hpp"

namespace kl::test {
namespace {

// Button rectangles as fractions of the screen.
struct Box {
  // The top left corner, then width and height, each as a share of the screen's width or height.
  float x, y, w, h;
};
constexpr Box kPlay{0.01f, 0.42f, 0.2f, 0.34f};
constexpr Box kBack{0.01f, 0.1f, 0.2f, 0.34f};
// Heroes one to five in the same order as flags() and models(), so one index serves all three.
constexpr Box kChar[5] = {{0.42f, 0.16f, 0.15f, 0.24f}, {0.58f, 0.16f, 0.15f, 0.24f}, {0.74f, 0.16f, 0.15f, 0.24f},
                          {0.48f, 0.45f, 0.15f, 0.24f}, {0.65f, 0.45f, 0.15f, 0.24f}};
// Fight, help, music and sound run past the right edge: press their visible part.
constexpr Box kFight{0.76f, 0.64f, 0.2f, 0.3f};
constexpr Box kHelp{0.89f, 0.04f, 0.1f, 0.15f};
constexpr Box kMusic{0.89f, 0.2f, 0.1f, 0.15f};
constexpr Box kSound{0.89f, 0.36f, 0.1f, 0.15f};
constexpr Box kNo{0.58f, 0.76f, 0.11f, 0.12f};

// Starts the menu scene on the reference screen of 1280x800 and runs one frame, so that a test
// begins with the title already drawn.
class ClassicMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run flags are static and outlive a scene, so a test that left the help screen or the
    // sound switch on would change the next one. They are cleared before the scene starts and
    // again in TearDown.
    GUI_MainScript::reset_run_flags();
    m.start("MenuClassic");
    m.frames(1);
  }
  void TearDown() override { GUI_MainScript::reset_run_flags(); }
  void press(Box b) { m.click_fraction(b.x, b.y, b.w, b.h); }
  // Looks the component up on each call, so no reference is kept across a scene load.
  GUI_MainScript& menu() { return m.component<GUI_MainScript>("Menu"); }
  std::vector<bool> flags() { return {menu().boy_, menu().girl_, menu().c_, menu().d_, menu().e_}; }
  // Whether each hero's model is shown, in the order of flags(), so the two lists can be compared
  // with the same expected value.
  std::vector<bool> models() {
    std::vector<bool> out;
    for (const char* n : {"Takio", "Karia", "Bruno", "Sena", "Kwame"}) out.push_back(m.shown(std::string("Heroes/") + n));
    return out;
  }
  MenuScenes m;
};

TEST_F(ClassicMenu, FreshStartShowsTheTitleWithHeroOnesPlateAndNoModel) {
  // The list is in drawing order, so this also checks that the name plate lies behind the title.
  EXPECT_EQ(m.pictures(), (std::vector<std::string>{"ui/name_takio.png", "screens/title_main.png", "ui/btn_play.png",
                                                    "ui/btn_help.png", "ui/btn_music_on.png", "ui/btn_sound_on.png"}));
  EXPECT_EQ(models(), std::vector<bool>(5, false));
  EXPECT_EQ(m.prefs().get_float("AttackTime"), 2.5f);
  // Pixels on 1280x800: 640 is 0.8 of the height, 256 is 0.2 of the width and 80 is 0.1 of the
  // height.
  EXPECT_EQ(m.rect_of("ui/name_takio.png"), (std::vector<float>{0.19f * 1280, 640, 256, 80}));
}

TEST_F(ClassicMenu, PlayOpensTheSelectionAndEachHeroButtonChoosesAndGreets) {
  press(kPlay);
  EXPECT_TRUE(menu().selection_);
  EXPECT_FALSE(menu().title_on);
  EXPECT_EQ(models(), (std::vector<bool>{true, false, false, false, false}));
  const char* anims[] = {"Takio", "Karia", "Bruno", "Sena", "Kwame"};
  const float ticks[5][2] = {{0.44f, 0.25f}, {0.6f, 0.25f}, {0.76f, 0.25f}, {0.5f, 0.53f}, {0.67f, 0.53f}};
  // Goes from the last hero to the first. Hero one is chosen from the start, so pressing it last
  // makes its press a real change, and it leaves hero one selected for the model check at the end.
  for (int h = 4; h >= 0; --h) {
    press(kChar[h]);
    std::vector<bool> only(5, false);
    only[static_cast<std::size_t>(h)] = true;
    EXPECT_EQ(flags(), only) << h + 1;
    EXPECT_EQ(models(), only) << h + 1;
    Animator& a = m.component<Animator>(std::string("Heroes/") + anims[h]);
    // One greeting: "select" holds until the greeting state is entered, which clears it.
    bool greeted = false;
    // Stops at the first frame in the greeting state and gives up after 60, so a missing greeting
    // fails the test and does not hang it.
    for (int f = 0; f < 60 && !greeted; ++f) {
      m.frames(1);
      greeted = a.current_state(0).is_tag("Greet");
    }
    EXPECT_TRUE(greeted) << h + 1;
    m.frames(1);
    EXPECT_FALSE(a.get_bool("select")) << h + 1;
    // For hero one this is 0.44 * 1280 = 563.2 across and 0.25 * 800 = 200 down.
    EXPECT_EQ(m.rect_of("ui/tick_corner.png"),
              (std::vector<float>{ticks[h][0] * 1280, ticks[h][1] * 800, 128, 96}))
        << h + 1;
    const char* names[] = {"takio", "karia", "bruno", "sena", "kwame"};
    std::string plate = std::string("ui/name_") + names[h] + ".png";
    // Hero one's plate sits slightly further left, at 243.2 pixels and not 256. Only the x value
    // is compared.
    EXPECT_EQ(m.rect_of(plate)[0], (h == 0 ? 0.19f : 0.2f) * 1280) << h + 1;
  }
  press(kBack);
  EXPECT_TRUE(menu().title_on);
  EXPECT_FALSE(menu().selection_);
  EXPECT_EQ(models(), (std::vector<bool>{true, false, false, false, false}));  // the models stay
}

TEST_F(ClassicMenu, SwitchesStoreTrueFromAMissingKeyAndSetTheSoundFlag) {
  // The key is missing at first, and the press stores "True". With that value under "Music On" the
  // off button is drawn and the MusicOff object is hidden; "False" brings the object back.
  press(kMusic);
  EXPECT_EQ(m.prefs().get_string("Music On"), "True");
  EXPECT_FALSE(m.shown("MusicOff"));
  m.frames(1);
  EXPECT_TRUE(m.drew("ui/btn_music_off.png"));
  press(kMusic);
  EXPECT_EQ(m.prefs().get_string("Music On"), "False");
  EXPECT_TRUE(m.shown("MusicOff"));
  press(kSound);
  EXPECT_EQ(m.prefs().get_string("Sound Status"), "True");
  EXPECT_TRUE(GUI_MainScript::isSoundOff);
  m.frames(1);
  EXPECT_TRUE(m.drew("ui/btn_sound_off.png"));
  // The flag outlives the scene; the switch turns it back.
  m.engine().scenes().load("MenuClassic");
  // Gives the load time to take place before the static flag is read again.
  m.frames(2);
  EXPECT_TRUE(GUI_MainScript::isSoundOff);
  press(kSound);
  EXPECT_EQ(m.prefs().get_string("Sound Status"), "False");
  EXPECT_FALSE(GUI_MainScript::isSoundOff);
}

TEST_F(ClassicMenu, LowerCaseTrueIsNotTrue) {
  m.prefs().set_string("Music On", "true");
  m.prefs().set_string("Sound Status", "true");
  m.frames(1);
  EXPECT_TRUE(m.drew("ui/btn_music_on.png"));
  EXPECT_TRUE(m.drew("ui/btn_sound_on.png"));
  EXPECT_TRUE(m.shown("MusicOff"));  // the follower plays the menu music for anything but "True"
  // The comparison is exact, so "true" counts as not set and the press stores "True". Had it been
  // read as set, the press would have stored "False".
  press(kSound);
  EXPECT_EQ(m.prefs().get_string("Sound Status"), "True");
}

TEST_F(ClassicMenu, HelpHidesTheMenuUntilAnyKeyOrTouch) {
  press(kHelp);
  EXPECT_TRUE(GUI_MainScript::HelpScreen_bool);
  m.frames(1);
  EXPECT_EQ(m.pictures(), (std::vector<std::string>{"ui/name_takio.png", "screens/help_screen.png"}));
  // Ten frames without input show that the help screen does not close by itself or by the click
  // that opened it.
  m.frames(10);
  EXPECT_TRUE(GUI_MainScript::HelpScreen_bool);
  m.queue_key(Key::Space);
  m.frames(1);
  EXPECT_FALSE(GUI_MainScript::HelpScreen_bool);
  EXPECT_TRUE(GUI_MainScript::MainMenu_bool);
  auto p = m.pictures();  // the menu is back in the same pass
  // The pass that closes the help screen has already drawn its picture, and the title follows on
  // top in the same pass.
  EXPECT_EQ(p[1], "screens/help_screen.png");
  EXPECT_EQ(p[2], "screens/title_main.png");
}

TEST_F(ClassicMenu, ChosenHeroThreeFightsWithItsPortraitLeftAndLoadsItsLadderAfterThreeSeconds) {
  // Values other than 0, so that the reset by Fight can be seen. The default of -1 below makes a
  // deleted key fail as well.
  m.prefs().set_int("Round", 1);
  m.prefs().set_int("Win", 2);
  m.prefs().set_int("Lose", 1);
  press(kPlay);
  press(kChar[2]);
  press(kFight);
  EXPECT_TRUE(menu().Vs_bool);
  for (const char* key : {"Round", "Win", "Lose"}) EXPECT_EQ(m.prefs().get_int(key, -1), 0) << key;
  m.frames(1);
  // Fight swapped p1_img and p3_img: the left portrait is hero 3's; the right slot shows p2_img with
  // p3_img (now hero 1's) drawn over it.
  auto p = m.pictures();
  // Needed before p[1] to p[4] are read; a shorter list ends the test here.
  ASSERT_GE(p.size(), 5u);
  EXPECT_EQ(p[1], "screens/vs_bg.png");
  EXPECT_EQ(p[2], "screens/portrait_bruno.png");
  EXPECT_EQ(p[3], "screens/portrait_karia.png");
  EXPECT_EQ(p[4], "screens/portrait_takio.png");
  EXPECT_EQ(p.back(), "ui/vs_emblem.png");
  EXPECT_EQ(m.rect_of("screens/portrait_bruno.png"), (std::vector<float>{60, 200, 300, 400}));
  EXPECT_EQ(m.rect_of("screens/portrait_takio.png"), (std::vector<float>{920, 200, 300, 400}));
  // Stops just short of the three-second delay, and the next 0.3 seconds go past it. The two
  // checks together fix the delay from both sides.
  m.seconds(2.8);
  EXPECT_EQ(m.scene(), "MenuClassic");
  m.seconds(0.3);
  EXPECT_EQ(m.scene(), "Levelc0");
}

TEST_F(ClassicMenu, HeroOneFacesHeroTwoOnTheVsScreen) {
  press(kPlay);
  // No hero button is pressed: the choice of hero one from the start is enough for Fight to work.
  press(kFight);
  m.frames(1);
  auto p = m.pictures();
  EXPECT_EQ(p[2], "screens/portrait_takio.png");
  EXPECT_EQ(p[3], "screens/portrait_karia.png");
  m.seconds(3.1);
  EXPECT_EQ(m.scene(), "Levela0");
}

TEST_F(ClassicMenu, QuitDialogDuringTheVsScreenAnsweredNoLoadsHeroOnesLadder) {
  press(kPlay);
  press(kChar[4]);
  press(kFight);
  m.seconds(1);
  // Escape drops the choice of hero five at once, while the countdown to the load is under way.
  m.press_key(Key::Escape);
  EXPECT_TRUE(menu().Quit_bool);
  EXPECT_EQ(flags(), std::vector<bool>(5, false));
  EXPECT_TRUE(m.drew("screens/quit_panel.png"));
  EXPECT_FALSE(m.drew("screens/vs_bg.png"));  // the quit dialog comes first
  press(kNo);
  EXPECT_FALSE(menu().Quit_bool);
  EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, false, false}));
  // Together with the second before Escape this makes 3.5 seconds, past the delay of 3; a
  // countdown restarted by No would not be done yet. The ladder follows the flags at the time of
  // the load, so it is hero one's and not hero five's.
  m.seconds(2.5);
  EXPECT_EQ(m.scene(), "Levela0");
}

TEST_F(ClassicMenu, QuitDialogYesQuits) {
  m.press_key(Key::Escape);
  // The Yes button, in the same row as No and to the left of it.
  m.click_fraction(0.33f, 0.76f, 0.11f, 0.13f);
  EXPECT_EQ(m.events_of("quit").size(), 1u);
}

TEST_F(ClassicMenu, FightWithNoHeroChosenDoesNothing) {
  press(kPlay);
  m.press_key(Key::Escape);  // the quit dialog clears every hero flag
  // Closing with Escape differs from answering No, which would choose hero one and spoil the
  // setup.
  m.press_key(Key::Escape);  // and a second Escape closes it without choosing one
  ASSERT_FALSE(menu().Quit_bool);
  EXPECT_EQ(flags(), std::vector<bool>(5, false));
  EXPECT_FALSE(m.drew("ui/tick_corner.png"));
  press(kFight);
  // Longer than the three-second delay, so a countdown started without the VS screen would show up
  // as a changed scene.
  m.seconds(4);
  EXPECT_FALSE(menu().Vs_bool);
  EXPECT_EQ(m.scene(), "MenuClassic");
  // Choosing a hero makes Fight work again.
  press(kChar[1]);
  press(kFight);
  m.seconds(3.1);
  EXPECT_EQ(m.scene(), "Levelb0");
}

// Uses its own MenuScenes for the larger screen and not the fixture, so it has to clear the static
// run flags itself, before and after.
TEST(ClassicMenuScale, SelectionButtonsAnswerInsideTheirStretchedRectanglesOnAWideScreen) {
  GUI_MainScript::reset_run_flags();
  MenuScenes m(1920, 1080);
  m.start("MenuClassic");
  m.frames(1);
  m.click_fraction(kPlay.x, kPlay.y, kPlay.w, kPlay.h);
  m.click_fraction(kChar[3].x, kChar[3].y, kChar[3].w, kChar[3].h);
  EXPECT_TRUE(m.component<GUI_MainScript>("Menu").d_);
  m.click_fraction(kFight.x, kFight.y, kFight.w, kFight.h);
  m.frames(1);
  // The VS screen is drawn in the reference screen, stretched by 1.5 across and 1.35 down.
  EXPECT_EQ(m.rect_of("screens/vs_bg.png"), (std::vector<float>{0, 0, 1920, 1080}));
  // The left portrait's (60, 200, 300, 400) stretched: 60 * 1.5 = 90, 200 * 1.35 = 270, 300 * 1.5
  // = 450 and 400 * 1.35 = 540.
  EXPECT_EQ(m.rect_of("screens/portrait_sena.png"), (std::vector<float>{90, 270, 450, 540}));
  GUI_MainScript::reset_run_flags();
}

}  // namespace
}  // namespace kl::test
