// The hero store in the menu scene: garage, purchases, the arrows, the loading panel, the switches.
#include "menus/MenuNewScript.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/audio.hpp"

#include <tuple>

namespace kl::test {
namespace {

constexpr const char* kSel = "Canvas/CharacterSelectionPanel/";

class HeroStore : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  // The consent flag is stored before the scene starts, so the privacy dialog does not cover the
  // menu. The frame afterwards lets the menu do its first refresh, which also fills in missing
  // sound switches.
  void open(const std::string& scene = "Main") {
    m.prefs().set_int("PolicyCheckDB", 1);
    m.start(scene);
    m.frames(1);
  }
  MenuNewScript& store() { return m.component<MenuNewScript>("Menu"); }
  std::string cash_text() { return m.component<PanelText>("Canvas/TopBar/CashPlate/CashText").text; }
  std::string price_text() { return m.component<PanelText>(std::string(kSel) + "PriceText/PriceTexttt").text; }
  void garage() { m.tap("PlayClick_Click"); }
  // Moves to the right only, so callers must ask for heroes in rising order, and with the garage
  // open. A number above 5 would never be reached, because the right arrow stops there.
  void go_to(int hero) {
    while (store().counter < hero) m.tap("BikeRightBtn");
  }
  MenuScenes m;
};

TEST_F(HeroStore, OpensOnTheMenuPanelWithTheCoinsShown) {
  // The fixture has already started Main without coins, so this case needs its own menu with
  // CashDB stored before the start. It also covers MainDup, the scene a won match returns to.
  MenuScenes fresh;
  fresh.prefs().set_int("CashDB", 1234);
  fresh.start("MainDup");
  fresh.frames(1);
  EXPECT_TRUE(fresh.shown("Canvas/MenuPanel"));
  EXPECT_FALSE(fresh.shown("Canvas/CharacterSelectionPanel"));
  EXPECT_FALSE(fresh.shown("GaragePanel"));
  EXPECT_TRUE(fresh.shown("Canvas/TopBar/CashPlate"));
  EXPECT_EQ(fresh.component<PanelText>("Canvas/TopBar/CashPlate/CashText").text, "1234");
}

TEST_F(HeroStore, TheGarageShowsOneHeroWithItsPriceLockStatsAndArrows) {
  garage();
  EXPECT_FALSE(m.shown("Canvas/MenuPanel"));
  EXPECT_TRUE(m.shown("GaragePanel"));
  EXPECT_TRUE(m.shown("Canvas/TopBar/CashPlate"));  // coins stay in sight in the garage
  struct Row {
    int hero;
    const char* price;
    float power, handling, braking;
    bool left, right;
  };
  // Rows run in rising order because go_to cannot step back. No purchase is stored, so heroes 2 to
  // 5 are locked and hero 1, which needs no purchase, shows an empty price.
  for (Row r : {Row{1, "", 0.4f, 0.6f, 0.5f, false, true}, Row{2, "2000", 0.6f, 0.7f, 0.5f, true, true},
                Row{3, "5000", 0.5f, 0.7f, 0.6f, true, true}, Row{4, "15000", 0.7f, 0.6f, 0.8f, true, true},
                Row{5, "20000", 0.86f, 0.72f, 0.6f, true, false}}) {
    go_to(r.hero);
    ASSERT_EQ(store().counter, r.hero);
    // Checks all five models for each hero, so a model left up from the previous step fails as
    // well as a missing one.
    for (int h = 1; h <= 5; ++h) EXPECT_EQ(m.shown("Heroes/Bike" + std::to_string(h)), h == r.hero) << r.hero;
    const bool locked = r.hero != 1;
    EXPECT_EQ(m.shown(std::string(kSel) + "LockImg"), locked) << r.hero;
    EXPECT_EQ(m.shown(std::string(kSel) + "BikeBuyBtn"), locked) << r.hero;
    EXPECT_EQ(m.shown(std::string(kSel) + "PriceText"), locked) << r.hero;
    EXPECT_EQ(m.shown(std::string(kSel) + "BikeSelectBtn"), !locked) << r.hero;
    EXPECT_EQ(price_text(), r.price);
    // The bars are compared exactly, without a tolerance, so the store has to set these very float
    // values.
    EXPECT_EQ(store().PowerScrollBar->fill_amount, r.power);
    EXPECT_EQ(store().HandlingScrollBar->fill_amount, r.handling);
    EXPECT_EQ(store().BrakingScrollBar->fill_amount, r.braking);
    EXPECT_EQ(m.shown(std::string(kSel) + "BikeLeftBtn"), r.left) << r.hero;
    EXPECT_EQ(m.shown(std::string(kSel) + "BikeRightBtn"), r.right) << r.hero;
    const char* names[] = {"takio", "karia", "bruno", "sena", "kwame"};
    EXPECT_TRUE(m.drew(std::string("ui/name_") + names[r.hero - 1] + ".png")) << r.hero;
  }
}

TEST_F(HeroStore, TheArrowsStopAtTheirEnds) {
  garage();
  // The methods are called directly because an arrow is hidden at its own end and could not be
  // tapped there.
  store().LeftClick_Btn();
  EXPECT_EQ(store().counter, 1);
  // Four presses go from hero 1 to hero 5, and the other three must change nothing.
  for (int i = 0; i < 7; ++i) store().RightClick_Btn();
  EXPECT_EQ(store().counter, 5);
  store().LeftClick_Btn();
  EXPECT_EQ(store().counter, 4);
  store().counter = -3;  // a scene value out of range: the left arrow brings it back to hero 1
  store().LeftClick_Btn();
  EXPECT_EQ(store().counter, 1);
  store().counter = 9;
  m.frames(1);  // the refresh leaves everything as it was for a counter outside 1..5
  // The counter's last valid value was 1, so hero 1 is the model that has to stay up.
  EXPECT_TRUE(m.shown("Heroes/Bike1"));
}

TEST_F(HeroStore, APurchaseTakesExactlyThePriceAndOneCoinShortShowsTheNotice) {
  struct Row {
    int hero;
    int coins;
    bool bought;
    int left;
  };
  // Indexed by hero number. Entries 0 and 1 are null because the table below never buys hero 1.
  const char* keys[] = {nullptr, nullptr, "BikeTwoPurcahsed", "BikeThreePurcahsed", "BikeFourPurcahsed",
                        "BikeFivePurcahsed"};
  // Each hero is tried with exactly the price and with one coin less, which pins the comparison at
  // its edge. The last row has coins to spare: 25000 - 20000 leaves 5000.
  for (Row r : {Row{2, 2000, true, 0}, Row{2, 1999, false, 1999}, Row{3, 5000, true, 0}, Row{3, 4999, false, 4999},
                Row{4, 15000, true, 0}, Row{4, 14999, false, 14999}, Row{5, 20000, true, 0},
                Row{5, 19999, false, 19999}, Row{5, 25000, true, 5000}}) {
    // A new menu for each row keeps ownership and coins from leaking into the next.
    MenuScenes s;
    s.prefs().set_int("PolicyCheckDB", 1);
    s.prefs().set_int("CashDB", r.coins);
    s.start("Main");
    s.frames(1);
    s.tap("PlayClick_Click");
    while (s.component<MenuNewScript>("Menu").counter < r.hero) s.tap("BikeRightBtn");
    s.tap("BikeBuyBtn");
    const std::string label = std::to_string(r.hero) + " with " + std::to_string(r.coins);
    // After a refused purchase the key was never written, so the 0 here is the value read for a
    // missing key.
    EXPECT_EQ(s.prefs().get_int(keys[r.hero]), r.bought ? 1 : 0) << label;
    EXPECT_EQ(s.prefs().get_int("CashDB"), r.left) << label;
    EXPECT_EQ(s.component<PanelText>("Canvas/TopBar/CashPlate/CashText").text, std::to_string(r.left)) << label;
    EXPECT_EQ(s.shown("Notices/NotEnoughCash"), !r.bought) << label;
    // Bought: select, no price, no lock from the same moment.
    EXPECT_EQ(s.shown(std::string(kSel) + "BikeSelectBtn"), r.bought) << label;
    EXPECT_EQ(s.shown(std::string(kSel) + "BikeBuyBtn"), !r.bought) << label;
    EXPECT_EQ(s.shown(std::string(kSel) + "LockImg"), !r.bought) << label;
    EXPECT_EQ(s.shown(std::string(kSel) + "PriceText"), !r.bought) << label;
  }
}

TEST_F(HeroStore, HeroOneCannotBeBought) {
  m.prefs().set_int("CashDB", 50000);
  garage();
  // The buy button is hidden for hero 1, so only a direct call can get here. 50000 coins would pay
  // for any hero in the price table, so the unchanged balance shows that nothing was sold; the
  // press ends in the same notice as a purchase without enough coins.
  store().BikeBuyBtn_Click();
  m.frames(1);
  EXPECT_EQ(m.prefs().get_int("CashDB"), 50000);
  EXPECT_TRUE(m.shown("Notices/NotEnoughCash"));
}

TEST(HeroStoreRestart, OwnershipAndCoinsSurviveARestart) {
  TempDir dir;
  const std::string file = dir.path() + "/prefs.json";
  {
    MenuScenes m;
    // The file is opened before anything is stored, so the flag and the coins belong to it and can
    // be found again by the second menu.
    m.prefs().open(file);
    m.prefs().set_int("PolicyCheckDB", 1);
    m.prefs().set_int("CashDB", 7000);
    m.start("Main");
    m.frames(1);
    m.tap("PlayClick_Click");
    m.tap("BikeRightBtn");
    m.tap("BikeRightBtn");
    m.tap("BikeBuyBtn");  // hero 3 for 5000; the next frame's refresh flushes
    m.frames(1);
  }
  // The first menu is gone by now, closed by the block above, so what this one knows can only come
  // from the file. 7000 - 5000 leaves the 2000 coins checked below.
  MenuScenes again;
  again.prefs().open(file);
  again.start("Main");
  again.frames(1);
  EXPECT_FALSE(again.shown("Consent/privacyPolicyDialogue"));
  EXPECT_EQ(again.component<PanelText>("Canvas/TopBar/CashPlate/CashText").text, "2000");
  again.tap("PlayClick_Click");
  EXPECT_EQ(again.component<MenuNewScript>("Menu").counter, 1);  // the counter starts anew
  // The chosen hero is not remembered, so two steps are needed again to reach hero 3.
  again.tap("BikeRightBtn");
  again.tap("BikeRightBtn");
  EXPECT_TRUE(again.shown("Canvas/CharacterSelectionPanel/BikeSelectBtn"));
  EXPECT_FALSE(again.shown("Canvas/CharacterSelectionPanel/LockImg"));
}

TEST_F(HeroStore, PlayNowStartsACleanMatchAndLoadsTheLadderInTheBackground) {
  struct Row {
    int hero;
    const char* scene;
    int index;
  };
  // Each ladder has four scenes, so the index of its first one is 1 + 4 x (hero - 1): hero 3 gives
  // 9 and hero 5 gives 17.
  for (Row r : {Row{1, "Levela0", 1}, Row{2, "Levelb0", 5}, Row{3, "Levelc0", 9}, Row{4, "Leveld0", 13},
                Row{5, "Levele0", 17}}) {
    MenuScenes s;
    s.prefs().set_int("PolicyCheckDB", 1);
    // Left over from a lost match abandoned at its result screen, and from a finished ladder.
    s.prefs().set_int("Round", 2);
    s.prefs().set_int("Win", 0);
    s.prefs().set_int("Lose", 2);
    s.prefs().set_float("AttackTime", 0.1f);
    // All four paid heroes are owned, so every row finds the select button in place of the buy
    // button.
    s.prefs().set_int("BikeTwoPurcahsed", 1);
    s.prefs().set_int("BikeThreePurcahsed", 1);
    s.prefs().set_int("BikeFourPurcahsed", 1);
    s.prefs().set_int("BikeFivePurcahsed", 1);
    s.start("Main");
    s.frames(1);
    s.tap("PlayClick_Click");
    while (s.component<MenuNewScript>("Menu").counter < r.hero) s.tap("BikeRightBtn");
    s.tap("BikeSelectBtn");
    MenuNewScript& store = s.component<MenuNewScript>("Menu");
    EXPECT_EQ(store.LevelCounter, r.index);
    EXPECT_TRUE(s.shown("Canvas/LoadingPanel"));
    // The fallback is -1, so a key that was removed instead of set to 0 would fail.
    for (const char* key : {"Round", "Win", "Lose"}) EXPECT_EQ(s.prefs().get_int(key, -1), 0) << key;
    // Every ladder starts at the first fight's difficulty, not where the last ladder ended.
    EXPECT_EQ(s.prefs().get_float("AttackTime", -1.0f), 2.5f);
    // Three seconds of the loading panel, then the background load with its progress on the bar.
    s.seconds(2.9);
    EXPECT_EQ(store.background_load(), nullptr);
    EXPECT_FALSE(s.shown("Canvas/LoadingPanel/Progress"));  // a wait, not yet loading
    float last = 0.0f;
    bool rose = false;
    int shown = 0;
    // Waits at most 120 frames for the load and stops as soon as the scene changes; if it never
    // does, the scene check after the loop fails.
    for (int i = 0; i < 120 && s.scene() == "Main"; ++i) {
      s.frames(1);
      // The frame just run may have switched scenes, and the loading panel read below belongs to
      // Main.
      if (s.scene() != "Main") break;
      float p = s.component<PanelImage>("Canvas/LoadingPanel/Progress/Track/Fill").fill_amount;
      const bool bar = s.shown("Canvas/LoadingPanel/Progress");
      shown += bar;
      if (p > 0.0f) {
        EXPECT_TRUE(bar);
      }
      // Progress may stand still from one frame to the next but must never fall. The flag rose
      // makes sure it moved at least once, since a bar stuck at 0 would pass this check alone.
      EXPECT_GE(p, last);
      rose = rose || p > last;
      last = p;
    }
    EXPECT_TRUE(rose);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(s.scene(), r.scene);
    EXPECT_EQ(s.engine().scenes().current_index(), r.index);
  }
}

TEST_F(HeroStore, AnIdleMenuWritesNothingToDisk) {
  TempDir dir;
  MenuScenes s;
  s.prefs().open(dir.path() + "/prefs.json");
  s.start("Main");
  s.seconds(10);
  // Both switches are written in the same frame and share one flush. After that, ten idle seconds
  // must add none.
  auto flushes = s.events_of("flush");
  ASSERT_EQ(flushes.size(), 1u);  // the first frame stores "True" in both switches
  EXPECT_EQ(flushes[0].frame, 0);
  EXPECT_EQ(s.prefs().get_string("Sound Status"), "True");
  EXPECT_EQ(s.prefs().get_string("Music On"), "True");
  // A garage visit moves nothing in the store either.
  s.tap("PlayClick_Click");
  s.tap("BikeRightBtn");
  s.seconds(2);
  // The count covers the whole run, so it is still the first frame's flush and the garage visit
  // has added nothing.
  EXPECT_EQ(s.events_of("flush").size(), 1u);
}

TEST_F(HeroStore, SwitchesFlipTrueAndFalseAndEveryOtherValueBecomesTrue) {
  struct Row {
    const char* stored;  // null: missing
    const char* after_first_frame;
  };
  // "False" is the only value that keeps a switch off. Missing, empty, "0" and the lower-case
  // "true" are all rewritten as "True" by the first frame.
  for (Row r : {Row{nullptr, "True"}, Row{"", "True"}, Row{"true", "True"}, Row{"False", "False"},
                Row{"True", "True"}, Row{"0", "True"}}) {
    MenuScenes s;
    s.prefs().set_int("PolicyCheckDB", 1);
    // For a null row the keys stay unset, which is a different case from storing an empty string.
    if (r.stored) {
      s.prefs().set_string("Sound Status", r.stored);
      s.prefs().set_string("Music On", r.stored);
    }
    s.start("Main");
    s.frames(1);
    const std::string label = r.stored ? r.stored : "(missing)";
    EXPECT_EQ(s.prefs().get_string("Sound Status"), r.after_first_frame) << label;
    EXPECT_EQ(s.prefs().get_string("Music On"), r.after_first_frame) << label;
    const bool on = std::string(r.after_first_frame) == "True";
    EXPECT_EQ(s.shown("Canvas/TopBar/SondONBtn"), on) << label;
    EXPECT_EQ(s.shown("Canvas/TopBar/SondOffBtn"), !on) << label;
    EXPECT_EQ(s.shown("Canvas/TopBar/MUSICONBtn"), on) << label;
    EXPECT_EQ(s.shown("Canvas/TopBar/MUSICOffBtn"), !on) << label;
    EXPECT_EQ(s.shown("BackgroundMusic"), on) << label;
    // The followers' badges: shown for anything but "True".
    EXPECT_EQ(s.shown("Canvas/TopBar/SoundMuted"), !on) << label;
    EXPECT_EQ(s.shown("Canvas/TopBar/MusicMuted"), !on) << label;
  }
  // Pressing the switches flips them; the looks follow at the next frame.
  m.tap("SondONBtn");
  EXPECT_EQ(m.prefs().get_string("Sound Status"), "False");
  EXPECT_TRUE(m.shown("Canvas/TopBar/SondOffBtn"));
  m.tap("SondOffBtn");
  EXPECT_EQ(m.prefs().get_string("Sound Status"), "True");
  m.tap("MUSICONBtn");
  EXPECT_EQ(m.prefs().get_string("Music On"), "False");
  EXPECT_FALSE(m.shown("BackgroundMusic"));
  EXPECT_TRUE(m.shown("Canvas/TopBar/MusicMuted"));
  m.tap("MUSICOffBtn");
  EXPECT_TRUE(m.shown("BackgroundMusic"));
}

TEST_F(HeroStore, ClicksAreHeardOnlyWhileSoundIsOn) {
  // Counts from the start of the run, so the expected numbers add up: 2 after two buttons, still 2
  // through switching off and the silent arrow, then 3.
  auto clicks = [&] {
    int n = 0;
    for (auto& e : m.events_of("sound"))
      if (e.fields["clip"] == "assets/sounds/ui/click.ogg") ++n;
    return n;
  };
  // "Sound Status" was missing: the first frame made it "True", so every button clicks.
  m.tap("PlayClick_Click");
  m.tap("BikeRightBtn");
  EXPECT_EQ(clicks(), 2);
  m.tap("SondONBtn");  // switching sound off is silent
  EXPECT_EQ(clicks(), 2);
  m.tap("BikeLeftBtn");
  EXPECT_EQ(clicks(), 2);
  m.tap("SondOffBtn");  // switching it on clicks
  EXPECT_EQ(clicks(), 3);
}

TEST_F(HeroStore, TheMenuMusicPlaysFromTheStart) {
  bool music = false;
  // The event proves that the clip was started, and is_playing below that it has not stopped
  // since.
  for (auto& e : m.events_of("sound")) music = music || e.fields["clip"] == "assets/sounds/music/menu_loop.ogg";
  EXPECT_TRUE(music);
  EXPECT_TRUE(m.component<AudioSource>("BackgroundMusic").is_playing());
}

TEST_F(HeroStore, ExtrasListsThePracticeSceneAndTheClassicMenu) {
  m.tap("ShowExtras");
  EXPECT_TRUE(m.shown("Canvas/ExtrasPanel"));
  EXPECT_FALSE(m.shown("Canvas/MenuPanel"));
  m.tap("HideExtras");
  EXPECT_TRUE(m.shown("Canvas/MenuPanel"));
  // The classic menu's card is on a later page (tests/menus/ExtrasListTest.cpp walks them all).
  for (auto [card, scene, page] : {std::tuple{"Practice", "Testing", 0}, std::tuple{"ClassicMenu", "MenuClassic", 1}}) {
    MenuScenes s;
    s.prefs().set_int("PolicyCheckDB", 1);
    s.start("Main");
    s.frames(1);
    s.tap("ShowExtras");
    for (int i = 0; i < page; ++i) s.tap("NextPage");
    s.tap(card);
    EXPECT_EQ(s.scene(), scene);
  }
}

TEST(NotEnoughCoins, HidesTwoSecondsAfterEachShowingAndAShowingWhileUpStartsNoTimer) {
  MenuScenes m;
  m.prefs().set_int("PolicyCheckDB", 1);
  m.start("Main");
  m.frames(1);
  m.tap("PlayClick_Click");
  m.tap("BikeRightBtn");
  MenuNewScript& store = m.component<MenuNewScript>("Menu");
  // Hero 2 is up and no coins are stored, so each press is refused. The direct calls also go on
  // working while the notice is up.
  store.BikeBuyBtn_Click();  // shown at t0
  m.seconds(1.0);
  ASSERT_TRUE(m.shown("Notices/NotEnoughCash"));
  store.BikeBuyBtn_Click();  // shown again while up: the first timer stands
  // 1.0 + 0.95 puts this at 1.95 s after t0, just before the hide; the next step reaches 2.05 s.
  // Had the second press restarted the timer, the notice would stay up until 3 s.
  m.seconds(0.95);
  EXPECT_TRUE(m.shown("Notices/NotEnoughCash"));
  m.seconds(0.1);
  EXPECT_FALSE(m.shown("Notices/NotEnoughCash"));  // 2 s after t0, not after the second press
  // A fresh showing gets a fresh 2 s.
  store.BikeBuyBtn_Click();
  m.seconds(1.95);
  EXPECT_TRUE(m.shown("Notices/NotEnoughCash"));
  m.seconds(0.1);
  EXPECT_FALSE(m.shown("Notices/NotEnoughCash"));
}

}  // namespace
}  // namespace kl::test
