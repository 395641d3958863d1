// The splash and the consent dialog in the game's own scenes.
#include "menus/MenuTestSupport.hpp"
#include "menus/PrivacyPolicy.hpp"

namespace kl::test {
namespace {

TEST(Splash, LoadsMainAfterHalfASecondWhateverThePlayerDoes) {
  for (bool tapping : {false, true}) {
    MenuScenes m;
    m.start("Startup");
    for (int frame = 0; frame < 30; ++frame) {  // frames at 0 s .. 29/60 s
      if (tapping) {
        m.touch(0, InputEvent::Kind::touch_began, 640, 400);
        m.queue_key(Key::Escape);
      }
      m.frames(1);
      if (tapping) m.touch(0, InputEvent::Kind::touch_ended, 640, 400);
      ASSERT_EQ(m.scene(), "Startup") << "frame " << frame;
    }
    EXPECT_TRUE(m.drew("screens/splash.png"));
    EXPECT_EQ(m.rect_of("screens/splash.png"), (std::vector<float>{0, 0, 1280, 800}));
    m.frames(1);  // the frame at 0.5 s: the wait is over and the load happens at its end
    EXPECT_EQ(m.scene(), "Main");
  }
}

TEST(Splash, CoversAnyScreenWithoutTheReferenceScale) {
  MenuScenes m(1920, 1080);
  m.start("Startup");
  m.frames(1);
  EXPECT_EQ(m.rect_of("screens/splash.png"), (std::vector<float>{0, 0, 1920, 1080}));
}

TEST(Consent, ShownForEveryStoredValueButOne) {
  struct Row {
    const char* label;
    bool store;
    int value;
    bool shown;
  };
  for (Row r : {Row{"missing", false, 0, true}, Row{"0", true, 0, true}, Row{"2", true, 2, true},
                Row{"-1", true, -1, true}, Row{"1", true, 1, false}}) {
    for (const char* scene : {"Main", "MainDup"}) {
      MenuScenes m;
      if (r.store) m.prefs().set_int("PolicyCheckDB", r.value);
      m.start(scene);
      m.frames(1);
      EXPECT_EQ(m.shown("Consent/privacyPolicyDialogue"), r.shown) << r.label << " in " << scene;
    }
  }
}

TEST(Consent, AgreeingHidesItForGoodAndTheSecondPressChangesNothing) {
  MenuScenes m;
  m.start("Main");
  m.frames(1);
  ASSERT_TRUE(m.shown("Consent/privacyPolicyDialogue"));
  m.tap("AgreeBtnClicked");
  EXPECT_FALSE(m.shown("Consent/privacyPolicyDialogue"));
  EXPECT_EQ(m.prefs().get_int("PolicyCheckDB"), 1);
  // The button is hidden with the dialog; calling it again keeps everything as it is.
  m.frames(1);  // the store's own flush of the menu's frame
  m.component<PrivacyPolicy>("Privacy").AgreeBtnClicked();
  EXPECT_FALSE(m.shown("Consent/privacyPolicyDialogue"));
  EXPECT_EQ(m.prefs().get_int("PolicyCheckDB"), 1);
  EXPECT_FALSE(m.prefs().dirty());  // the same value again is no change
  // Later visits of either menu scene never show it again.
  for (const char* scene : {"Main", "MainDup", "Main"}) {
    m.engine().scenes().load(scene);
    m.frames(2);
    EXPECT_FALSE(m.shown("Consent/privacyPolicyDialogue")) << scene;
  }
}

TEST(Consent, ThePrivacyPageOpensOverPlainWebAndNeverHidesTheDialog) {
  MenuScenes m;
  m.start("Main");
  m.frames(1);
  m.tap("ShowPrivacyClicked");
  m.tap("ShowPrivacyClicked");
  auto urls = m.events_of("url");
  ASSERT_EQ(urls.size(), 2u);
  const std::string url = urls[0].fields["url"].get<std::string>();
  EXPECT_EQ(url, PrivacyPolicy::address());
  EXPECT_EQ(url.rfind("http://", 0), 0u) << url;
  EXPECT_EQ(url.substr(url.size() - std::string("/PrivacyPolicy.html").size()), "/PrivacyPolicy.html");
  EXPECT_TRUE(m.shown("Consent/privacyPolicyDialogue"));
  EXPECT_EQ(m.prefs().get_int("PolicyCheckDB", -7), -7);  // never written
}

TEST(Consent, TheDialogTakesTheTouchesMeantForTheMenuBelowIt) {
  MenuScenes m;
  m.start("Main");
  m.frames(1);
  m.tap("PlayClick_Click");  // the name resolves to the button's centre, under the dialog's shade
  EXPECT_TRUE(m.shown("Canvas/MenuPanel"));
  EXPECT_FALSE(m.shown("Canvas/CharacterSelectionPanel"));
}

}  // namespace
}  // namespace kl::test
