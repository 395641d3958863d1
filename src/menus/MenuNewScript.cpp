/*
 * Keeps the hero store's panels in step with `counter` and the preference store by refreshing them
 * every frame. Click methods mainly change state: arrows move `counter`, buying writes an owned
 * key and takes coins, and the switches write their keys. BikeIns and refresh_switches, called
 * from on_update, turn that state into visible objects. Playing resets the match keys, shows the
 * loading panel and starts LoadNewScene, whose load handle is exposed for a progress display.
 * Heroes are numbered from 1 to 5.
 */
#include "menus/MenuNewScript.hpp"

#include <array>
#include <string>

#include "foundations/HeroCatalogue.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

namespace {

// Columns are price, label, power, handling and braking, with hero 1 first. The label is a
// separate string, so a price change must be made in both places.
constexpr std::array<MenuNewScript::StoreHero, 5> kStore = {{
    {0, "", 0.4f, 0.6f, 0.5f},
    {2000, "2000", 0.6f, 0.7f, 0.5f},
    {5000, "5000", 0.5f, 0.7f, 0.6f},
    {15000, "15000", 0.7f, 0.6f, 0.8f},
    {20000, "20000", 0.86f, 0.72f, 0.6f},
}};

// Empty references are skipped, so a scene may leave out any of these objects.
void show(const Ref<SceneObject>& o, bool visible) {
  if (o) o->set_active(visible);
}

// Each frame rewrites the switches; writing only a changed value keeps an idle menu off the disk
// and out of the trace.
void store_string(PreferenceStore& prefs, const char* key, const char* value) {
  if (prefs.get_string(key) != value) prefs.set_string(key, value);
}

}  // namespace

// Does no range check: n must be 1 to 5, and callers test `counter` first. Hero 3 reads entry 2,
// priced 5000.
const MenuNewScript::StoreHero& MenuNewScript::store_hero(int n) { return kStore[static_cast<std::size_t>(n - 1)]; }

void MenuNewScript::reflect(TypeBuilder<MenuNewScript>& t) {
  t.field("MenuPanel", &MenuNewScript::MenuPanel)
      .field("GaragePanel", &MenuNewScript::GaragePanel)
      .field("CharacterSelectionPanel", &MenuNewScript::CharacterSelectionPanel)
      .field("LoadingPanel", &MenuNewScript::LoadingPanel)
      .field("counter", &MenuNewScript::counter)
      .field("LevelCounter", &MenuNewScript::LevelCounter)
      .field("Bike1", &MenuNewScript::Bike1)
      .field("Bike2", &MenuNewScript::Bike2)
      .field("Bike3", &MenuNewScript::Bike3)
      .field("Bike4", &MenuNewScript::Bike4)
      .field("Bike5", &MenuNewScript::Bike5)
      .field("btn_click", &MenuNewScript::btn_click)
      .field("BikeRightBtn", &MenuNewScript::BikeRightBtn)
      .field("BikeLeftBtn", &MenuNewScript::BikeLeftBtn)
      .field("PriceText", &MenuNewScript::PriceText)
      .field("PriceTexttt", &MenuNewScript::PriceTexttt)
      .field("BikeSelectBtn", &MenuNewScript::BikeSelectBtn)
      .field("BikeBuyBtn", &MenuNewScript::BikeBuyBtn)
      .field("PowerScrollBar", &MenuNewScript::PowerScrollBar)
      .field("HandlingScrollBar", &MenuNewScript::HandlingScrollBar)
      .field("BrakingScrollBar", &MenuNewScript::BrakingScrollBar)
      .field("CashText", &MenuNewScript::CashText)
      .field("NotEnoughCash", &MenuNewScript::NotEnoughCash)
      .field("LockImg", &MenuNewScript::LockImg)
      .field("SondOffBtn", &MenuNewScript::SondOffBtn)
      .field("SondONBtn", &MenuNewScript::SondONBtn)
      .field("MUSICOffBtn", &MenuNewScript::MUSICOffBtn)
      .field("MUSICONBtn", &MenuNewScript::MUSICONBtn)
      .field("BackgroundMusic", &MenuNewScript::BackgroundMusic);
  t.operation("BikeIns", &MenuNewScript::BikeIns)
      .operation("PlayClick_Click", &MenuNewScript::PlayClick_Click)
      .operation("Play_BackClick_Click", &MenuNewScript::Play_BackClick_Click)
      .operation("RightClick_Btn", &MenuNewScript::RightClick_Btn)
      .operation("LeftClick_Btn", &MenuNewScript::LeftClick_Btn)
      .operation("BikeBuyBtn_Click", &MenuNewScript::BikeBuyBtn_Click)
      .operation("PlayNowClick_Btn", &MenuNewScript::PlayNowClick_Btn)
      .operation("SoundBtn_Click", &MenuNewScript::SoundBtn_Click)
      .operation("MusicBtn_Click", &MenuNewScript::MusicBtn_Click);
}

// A hero without an owned key needs no purchase; for the others only a stored 1 counts, and a
// missing key reads as 0.
bool MenuNewScript::owned(int n) const {
  const char* key = hero(n).owned_key;
  return key == nullptr || engine().prefs().get_int(key, 0) == 1;
}

void MenuNewScript::show_cash() {
  if (CashText) CashText->text = std::to_string(engine().prefs().get_int(keys::CashDB, 0));
}

// Reads the switch at the moment of the call. SoundBtn_Click calls this after storing the new
// value, so switching on is heard and switching off is silent.
void MenuNewScript::click_sound() {
  if (engine().prefs().get_string(keys::SoundStatus) != keys::True) return;
  if (AudioSource* source = object().get_component<AudioSource>()) source->play_one_shot(btn_click, 1.0f);
}

void MenuNewScript::on_start() {
  // A save whose switch says "False" while the fighters' number key still says on (switched before
  // the switches wrote both): the fights go quiet too. Nothing here turns a switch back on.
  PreferenceStore& prefs = engine().prefs();
  if (prefs.get_string(keys::SoundStatus) == keys::False && prefs.get_int(keys::Sound, keys::SwitchDefault) == 1)
    prefs.set_int(keys::Sound, 0);
  if (prefs.get_string(keys::MusicOn) == keys::False && prefs.get_int(keys::Music, keys::SwitchDefault) == 1)
    prefs.set_int(keys::Music, 0);
  show(MenuPanel, true);
  show(GaragePanel, false);
  show(CharacterSelectionPanel, false);
  show_cash();
}

void MenuNewScript::on_update() {
  // The back key goes from the garage to the menu panel; the loading panel keeps its wait.
  const bool loading = LoadingPanel && LoadingPanel->active_self();
  if (!loading && CharacterSelectionPanel && CharacterSelectionPanel->active_self() &&
      engine().input().key_up(Key::Escape))
    Play_BackClick_Click();
  // Runs every frame, which is why the arrow methods need only change `counter`.
  BikeIns();
  refresh_switches();
}

void MenuNewScript::BikeIns() {
  const int n = counter;
  // An out-of-range counter leaves the garage as it was and protects the table lookup below.
  if (n < 1 || n > 5) return;
  const Ref<SceneObject>* models[] = {&Bike1, &Bike2, &Bike3, &Bike4, &Bike5};
  for (int h = 1; h <= 5; ++h) show(*models[h - 1], h == n);
  show(BikeLeftBtn, n != 1);
  show(BikeRightBtn, n != 5);
  const StoreHero& s = store_hero(n);
  // Select and buy exclude each other, and the lock and price go with buy. Both branches set every
  // one of these objects, so nothing remains from the hero shown before.
  if (owned(n)) {
    show(BikeSelectBtn, true);
    show(BikeBuyBtn, false);
    show(PriceText, false);
    show(LockImg, false);
    if (PriceTexttt) PriceTexttt->text.clear();
  } else {
    if (PriceTexttt) PriceTexttt->text = s.price_label;
    show(LockImg, true);
    show(BikeBuyBtn, true);
    show(PriceText, true);
    show(BikeSelectBtn, false);
  }
  if (PowerScrollBar) PowerScrollBar->fill_amount = s.power;
  if (HandlingScrollBar) HandlingScrollBar->fill_amount = s.handling;
  if (BrakingScrollBar) BrakingScrollBar->fill_amount = s.braking;
}

// Any value other than "False" counts as on, so a missing key is shown as on and then stored as
// "True". The click methods depend on this, since they react only to the two exact strings. The
// music object is made active or inactive here too, so a change of the music switch takes effect
// at the next refresh.
void MenuNewScript::refresh_switches() {
  PreferenceStore& prefs = engine().prefs();
  const bool sound_off = prefs.get_string(keys::SoundStatus) == keys::False;
  show(SondOffBtn, sound_off);
  show(SondONBtn, !sound_off);
  store_string(prefs, keys::SoundStatus, sound_off ? keys::False : keys::True);
  const bool music_off = prefs.get_string(keys::MusicOn) == keys::False;
  show(MUSICOffBtn, music_off);
  show(MUSICONBtn, !music_off);
  show(BackgroundMusic, !music_off);
  store_string(prefs, keys::MusicOn, music_off ? keys::False : keys::True);
  // One flush for both keys: the file ends the frame the same, and an unchanged store writes nothing.
  prefs.flush();
}

void MenuNewScript::PlayClick_Click() {
  show(MenuPanel, false);
  show(GaragePanel, true);
  show(CharacterSelectionPanel, true);
  click_sound();
}

void MenuNewScript::Play_BackClick_Click() {
  show(MenuPanel, true);
  show(GaragePanel, false);
  show(CharacterSelectionPanel, false);
  click_sound();
}

void MenuNewScript::RightClick_Btn() {
  // Stops at 5 instead of wrapping: 3 becomes 4, 4 becomes 5, and 5 stays.
  counter = counter + 1 < 5 ? counter + 1 : 5;
  click_sound();
}

void MenuNewScript::LeftClick_Btn() {
  // Stops at 1; any value below 2 also ends there.
  counter = counter < 2 ? 1 : counter - 1;
  click_sound();
}

// The range is tested first, so the price lookup never sees a bad number. Having exactly the price
// is enough: with 6000 coins, hero 3 costs 5000 and leaves 1000. Ownership is not tested here;
// BikeIns hides the buy button for an owned hero.
void MenuNewScript::BikeBuyBtn_Click() {
  PreferenceStore& prefs = engine().prefs();
  const int n = counter;
  const int coins = prefs.get_int(keys::CashDB, 0);
  if (n >= 2 && n <= 5 && coins >= store_hero(n).price) {
    prefs.set_int(hero(n).owned_key, 1);
    prefs.set_int(keys::CashDB, coins - store_hero(n).price);
    // Shows the result at once, the same state BikeIns will set on its next run.
    show(BikeSelectBtn, true);
    show(BikeBuyBtn, false);
    show(PriceText, false);
    show(LockImg, false);
  } else {
    show(NotEnoughCash, true);
  }
  // The cash label is not part of the per-frame refresh, so it has to be rewritten after a
  // purchase.
  show_cash();
  click_sound();
}

void MenuNewScript::PlayNowClick_Btn() {
  // Must be set before the routine starts, because LoadNewScene takes its scene from LevelCounter.
  // With a counter out of range the earlier LevelCounter stays in use.
  if (counter >= 1 && counter <= 5) LevelCounter = hero(counter).first_build_index();
  // A new ladder starts a new match at the ladder's first difficulty: keys left by a finished
  // ladder or by a match abandoned from its result or pause screen must not decide this one.
  PreferenceStore& prefs = engine().prefs();
  prefs.set_float(keys::AttackTime, keys::AttackTimeDefault);
  prefs.set_int(keys::Round, 0);
  prefs.set_int(keys::Win, 0);
  prefs.set_int(keys::Lose, 0);
  // While this panel is active, on_update ignores Escape, so the player cannot go back to the menu
  // panel during the wait.
  show(LoadingPanel, true);
  start_routine(LoadNewScene());
  click_sound();
}

// load_ stays as it was through the wait, null on a first run, which lets a progress display tell
// waiting from loading. The loop then keeps the routine alive until the load is done or has
// failed; a null handle ends it at once. The handle is kept afterwards, so the last progress can
// still be read.
Routine MenuNewScript::LoadNewScene() {
  co_await wait_seconds(3);
  load_ = engine().scenes().load_in_background(LevelCounter);
  while (load_ && !load_->done && !load_->failed) co_await next_frame();
}

// A value that is neither string changes nothing; refresh_switches turns it into "True" on the
// next frame, and the following press works. The flush comes before the click sound and saves both
// keys together.
void MenuNewScript::SoundBtn_Click() {
  PreferenceStore& prefs = engine().prefs();
  const std::string v = prefs.get_string(keys::SoundStatus);
  // The fighters' sound gate reads the number key: the switch writes both, so "off" mutes the fights.
  if (v == keys::False) {
    prefs.set_string(keys::SoundStatus, keys::True);
    prefs.set_int(keys::Sound, 1);
  } else if (v == keys::True) {
    prefs.set_string(keys::SoundStatus, keys::False);
    prefs.set_int(keys::Sound, 0);
  }
  prefs.flush();
  click_sound();
}

// Writes the string for this menu and the number under keys::Music, so the two agree. The click
// here still depends on the sound switch, so it can be heard with the music off.
void MenuNewScript::MusicBtn_Click() {
  PreferenceStore& prefs = engine().prefs();
  const std::string v = prefs.get_string(keys::MusicOn);
  if (v == keys::False) {
    prefs.set_string(keys::MusicOn, keys::True);
    prefs.set_int(keys::Music, 1);
  } else if (v == keys::True) {
    prefs.set_string(keys::MusicOn, keys::False);
    prefs.set_int(keys::Music, 0);
  }
  prefs.flush();
  click_sound();
}

}  // namespace kl
