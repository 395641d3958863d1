/*
 * Runs a five-hero menu in immediate mode: each GUI pass reads a few flags to choose between quit
 * dialog, VS screen and menu, and the buttons change those flags. Heroes are numbered 1 to 5, and
 * small lookups turn a number into its flag, model or animator. choose() leaves one hero set, but
 * QuitMenu clears them all, so users of first_chosen() must allow for 0. Fight starts LoadLevel,
 * which waits while GUI passes go on and then reads the choice again. Menu positions are fractions
 * of the screen; the VS screen uses 1280 x 800 units.
 */
#include "menus/GUI_MainScript.hpp"

#include <utility>

#include "foundations/AutoResize.hpp"
#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/system.hpp"

namespace kl {

// HelpScreen_bool, MainMenu_bool and isSoundOff are not bound here; reset_run_flags gives them
// their starting values.
void GUI_MainScript::reflect(TypeBuilder<GUI_MainScript>& t) {
  t.field("Swidth", &GUI_MainScript::Swidth)
      .field("Sheight", &GUI_MainScript::Sheight)
      .field("title_", &GUI_MainScript::title_)
      .field("title_on", &GUI_MainScript::title_on)
      .field("Char1_", &GUI_MainScript::Char1_)
      .field("Char2_", &GUI_MainScript::Char2_)
      .field("Char3_", &GUI_MainScript::Char3_)
      .field("Char4_", &GUI_MainScript::Char4_)
      .field("Char5_", &GUI_MainScript::Char5_)
      .field("Play", &GUI_MainScript::Play)
      .field("Fight", &GUI_MainScript::Fight)
      .field("Back", &GUI_MainScript::Back)
      .field("Help_button", &GUI_MainScript::Help_button)
      .field("Help_screen", &GUI_MainScript::Help_screen)
      .field("Music_off", &GUI_MainScript::Music_off)
      .field("Music_on", &GUI_MainScript::Music_on)
      .field("musicOff", &GUI_MainScript::musicOff)
      .field("Sound_off", &GUI_MainScript::Sound_off)
      .field("Sound_on", &GUI_MainScript::Sound_on)
      .field("QYes", &GUI_MainScript::QYes)
      .field("QNo", &GUI_MainScript::QNo)
      .field("object1", &GUI_MainScript::object1)
      .field("object2", &GUI_MainScript::object2)
      .field("object3", &GUI_MainScript::object3)
      .field("object4", &GUI_MainScript::object4)
      .field("object5", &GUI_MainScript::object5)
      .field("Name_1", &GUI_MainScript::Name_1)
      .field("Name_2", &GUI_MainScript::Name_2)
      .field("Name_3", &GUI_MainScript::Name_3)
      .field("Name_4", &GUI_MainScript::Name_4)
      .field("Name_5", &GUI_MainScript::Name_5)
      .field("Main_Music", &GUI_MainScript::Main_Music)
      .field("style", &GUI_MainScript::style)
      .field("selec_title", &GUI_MainScript::selec_title)
      .field("Tick_Right", &GUI_MainScript::Tick_Right)
      .field("selection_", &GUI_MainScript::selection_)
      .field("boy_", &GUI_MainScript::boy_)
      .field("girl_", &GUI_MainScript::girl_)
      .field("c_", &GUI_MainScript::c_)
      .field("d_", &GUI_MainScript::d_)
      .field("e_", &GUI_MainScript::e_)
      .field("quit_tex", &GUI_MainScript::quit_tex)
      .field("Quit_bool", &GUI_MainScript::Quit_bool)
      .field("p1_img", &GUI_MainScript::p1_img)
      .field("p2_img", &GUI_MainScript::p2_img)
      .field("p3_img", &GUI_MainScript::p3_img)
      .field("p4_img", &GUI_MainScript::p4_img)
      .field("p5_img", &GUI_MainScript::p5_img)
      .field("vs_img", &GUI_MainScript::vs_img)
      .field("vs_bg", &GUI_MainScript::vs_bg)
      .field("loading_Tex", &GUI_MainScript::loading_Tex)
      .field("Vs_bool", &GUI_MainScript::Vs_bool)
      .field("Takio_Anim", &GUI_MainScript::Takio_Anim)
      .field("Karia_Anim", &GUI_MainScript::Karia_Anim)
      .field("c_Anim", &GUI_MainScript::c_Anim)
      .field("d_Anim", &GUI_MainScript::d_Anim)
      .field("e_Anim", &GUI_MainScript::e_Anim);
}

// MainMenu_bool has to start true: with it and the quit, VS and help flags all false, on_gui would
// draw no menu and offer no button to get out.
void GUI_MainScript::reset_run_flags() {
  HelpScreen_bool = false;
  MainMenu_bool = true;
  isSoundOff = false;
}

void GUI_MainScript::AutoResize(int screenWidth, int screenHeight) {
  kl::AutoResize(engine(), screenWidth, screenHeight);
}

// --- heroes ---

bool* GUI_MainScript::flag(int hero) {
  // Numbers outside 1 to 4 fall through to the fifth hero, here and in the two lookups below. A 0
  // from first_chosen() must therefore be tested first, or it would silently mean hero 5.
  switch (hero) {
    case 1: return &boy_;
    case 2: return &girl_;
    case 3: return &c_;
    case 4: return &d_;
    default: return &e_;
  }
}

// Returns the field itself, which may be unset, so callers test it before use.
Ref<SceneObject>& GUI_MainScript::model(int hero) {
  switch (hero) {
    case 1: return object1;
    case 2: return object2;
    case 3: return object3;
    case 4: return object4;
    default: return object5;
  }
}

// Uses the same numbering as flag() and model(); the three must agree, or a choice would greet
// with another hero's animator.
Ref<Animator>& GUI_MainScript::animator(int hero) {
  switch (hero) {
    case 1: return Takio_Anim;
    case 2: return Karia_Anim;
    case 3: return c_Anim;
    case 4: return d_Anim;
    default: return e_Anim;
  }
}

// The lowest number wins if several flags are set, and 0 means none, so the result can serve
// directly as a condition. With c_ and e_ set it returns 3.
int GUI_MainScript::first_chosen() const {
  const bool flags[] = {boy_, girl_, c_, d_, e_};
  for (int i = 0; i < 5; ++i)
    if (flags[i]) return i + 1;
  return 0;
}

// Rewrites all five flags and models in one pass, so for a hero from 1 to 5 exactly one flag ends
// up set and its model is the one shown. Callers pass greet as false when the menu picks hero 1 by
// itself, and true for a press on a hero tile.
void GUI_MainScript::choose(int hero, bool greet) {
  for (int h = 1; h <= 5; ++h) {
    *flag(h) = h == hero;
    if (model(h)) model(h)->set_active(h == hero);
  }
  // The trigger is only raised here. on_update lowers it once the animator has reached the state
  // tagged "Greet"; without that it would stay set.
  if (greet && animator(hero)) animator(hero)->set_bool("select", true);
}

// --- frame ---

void GUI_MainScript::on_start() {
  // Models stay hidden behind the title until Play calls choose(1, false).
  for (int h = 1; h <= 5; ++h)
    if (model(h)) model(h)->set_active(false);
  title_on = true;
  engine().prefs().set_float(keys::AttackTime, keys::AttackTimeDefault);
}

void GUI_MainScript::on_update() {
  // Closing the dialog this way skips the No branch of QuitMenu, so no hero is chosen again and
  // first_chosen() stays 0 until a tile or Play is pressed.
  if (engine().input().key_up(Key::Escape)) Quit_bool = !Quit_bool;
  // Each chosen model greets once: the greeting state clears its own trigger.
  for (int h = 1; h <= 5; ++h) {
    Animator* a = animator(h).get();
    if (a && a->current_state(0).is_tag("Greet")) a->set_bool("select", false);
  }
}

// Scales fractions by the current screen size, so the layout follows the window. On 1280 x 800, x
// = 0.89 with width 0.15 starts at 1139.2 and runs past the right edge to 1331.2.
bool GUI_MainScript::button(float x, float y, float w, float h, const AssetRef<Texture>& picture) {
  Gui& gui = Gui::of(engine());
  const float W = static_cast<float>(gui.screen_width());
  const float H = static_cast<float>(gui.screen_height());
  const SkinStyle* s = style ? style->custom_style(0) : nullptr;
  return gui.button(Rect(x * W, y * H, w * W, h * H), GuiContent(picture), s);
}

void GUI_MainScript::on_gui() {
  Gui& gui = Gui::of(engine());
  const float W = static_cast<float>(gui.screen_width());
  const float H = static_cast<float>(gui.screen_height());
  // Plate h - 1 names hero h. The plates are drawn ahead of the rest of the pass and go by the
  // flags, not by which screen is up.
  const AssetRef<Texture>* plates[] = {&Name_1, &Name_2, &Name_3, &Name_4, &Name_5};
  for (int h = 1; h <= 5; ++h)
    if (*flag(h)) gui.draw_texture(Rect((h == 1 ? 0.19f : 0.2f) * W, 0.8f * H, 0.2f * W, 0.1f * H), *plates[h - 1]);

  // Help is drawn apart from the choice below. While it is up MainMenu_bool is false, so the
  // menu's buttons are not run underneath. A press closes it and sets MainMenu_bool again before
  // the tests below, so the menu can return within the same pass.
  if (HelpScreen_bool) {
    MainMenu_bool = false;
    gui.draw_texture(Rect(0.0f, 0.0f, W, H), Help_screen);
    if (engine().input().any_down()) {
      HelpScreen_bool = false;
      MainMenu_bool = true;
    }
  }
  // The order sets the priority: quit dialog, then VS screen, then menu. LoadLevel's wait is not
  // cancelled by opening the dialog.
  if (Quit_bool) {
    QuitMenu();
  } else if (Vs_bool) {
    Vs_Screen();
  } else if (MainMenu_bool) {
    // Cleared before MainMenu() runs, because the Help button inside it sets this flag; clearing
    // it afterwards would lose the press.
    HelpScreen_bool = false;
    MainMenu();
  }
}

// Runs on each pass while the dialog is up, so the hero flags stay cleared until it closes.
// LoadLevel relies on this to notice that the dialog was opened during its wait.
void GUI_MainScript::QuitMenu() {
  for (int h = 1; h <= 5; ++h) {
    *flag(h) = false;
    if (model(h)) model(h)->set_active(false);
  }
  Gui& gui = Gui::of(engine());
  const float W = static_cast<float>(gui.screen_width());
  const float H = static_cast<float>(gui.screen_height());
  gui.draw_texture(Rect(0.1f * W, 0.1f * H, 0.8f * W, 0.8f * H), quit_tex);
  if (button(0.33f, 0.76f, 0.11f, 0.13f, QYes)) quit(engine());
  // The loop above has cleared the choice, so No picks hero 1 again to leave the menu with a hero
  // and a visible model.
  if (button(0.58f, 0.76f, 0.11f, 0.12f, QNo)) {
    Quit_bool = false;
    choose(1, false);
  }
}

void GUI_MainScript::MainMenu() {
  Gui& gui = Gui::of(engine());
  const float W = static_cast<float>(gui.screen_width());
  const float H = static_cast<float>(gui.screen_height());
  if (title_on) gui.draw_texture(Rect(0.0f, 0.0f, W, H), title_);
  if (!selection_) {
    // Play picks hero 1 at once, so the selection screen opens with a tick and Fight has a hero to
    // load.
    if (button(0.01f, 0.42f, 0.2f, 0.34f, Play)) {
      title_on = false;
      selection_ = true;
      choose(1, false);
    }
  } else {
    // Back changes the screen and leaves the hero flags and model alone; the next Play returns the
    // choice to hero 1.
    if (button(0.01f, 0.1f, 0.2f, 0.34f, Back)) {
      title_on = true;
      selection_ = false;
    }
    struct Tile {
      float x, y;
      const AssetRef<Texture>* picture;
    };
    // Tiles follow the hero numbering, and the tick table below must keep the same order. Each
    // tick has its own position: hero 1's tile starts at (0.42, 0.16) and its tick at (0.44,
    // 0.25).
    const Tile tiles[] = {{0.42f, 0.16f, &Char1_}, {0.58f, 0.16f, &Char2_}, {0.74f, 0.16f, &Char3_},
                          {0.48f, 0.45f, &Char4_}, {0.65f, 0.45f, &Char5_}};
    for (int h = 1; h <= 5; ++h)
      if (button(tiles[h - 1].x, tiles[h - 1].y, 0.15f, 0.24f, *tiles[h - 1].picture)) choose(h, true);
    const float ticks[][2] = {{0.44f, 0.25f}, {0.6f, 0.25f}, {0.76f, 0.25f}, {0.5f, 0.53f}, {0.67f, 0.53f}};
    if (int h = first_chosen())
      gui.draw_texture(Rect(ticks[h - 1][0] * W, ticks[h - 1][1] * H, 0.1f * W, 0.12f * H), Tick_Right);
    // With every hero flag cleared (the quit dialog closed by Escape) there is no ladder to load:
    // Fight waits for a hero.
    if (button(0.76f, 0.64f, 0.35f, 0.35f, Fight) && first_chosen() != 0) start_routine(LoadLevel());
  }

  PreferenceStore& prefs = engine().prefs();
  // The two flags change together. This pass still finishes the menu, and the next one draws the
  // help picture.
  if (button(0.89f, 0.04f, 0.15f, 0.15f, Help_button)) {
    HelpScreen_bool = true;
    MainMenu_bool = false;
  }
  // Read once before the button, so picture, new value and musicOff all derive from the old
  // setting: True stored means the press writes False and activates musicOff.
  const bool music_true = prefs.get_string(keys::MusicOn) == keys::True;
  if (button(0.89f, 0.2f, 0.15f, 0.15f, music_true ? Music_off : Music_on)) {
    prefs.set_string(keys::MusicOn, music_true ? keys::False : keys::True);
    if (musicOff) musicOff->set_active(music_true);
  }
  // An exact match with True is needed; other text shows Sound_on, and a press then stores True.
  const bool sound_true = prefs.get_string(keys::SoundStatus) == keys::True;
  if (button(0.89f, 0.36f, 0.15f, 0.15f, sound_true ? Sound_off : Sound_on)) {
    prefs.set_string(keys::SoundStatus, sound_true ? keys::False : keys::True);
    isSoundOff = !sound_true;
  }
}

void GUI_MainScript::Vs_Screen() {
  // Sets the scaling that makes the fixed 1280 x 800 numbers below fit the real screen. It stays
  // in force after this method returns, and GUI_MainMy draws its loading picture under it.
  AutoResize(Swidth, Sheight);
  Gui& gui = Gui::of(engine());
  // Unset textures count as 0 wide and high, so the sums below need no null tests.
  auto w = [](const AssetRef<Texture>& t) { return t ? t->width() : 0; };
  auto h = [](const AssetRef<Texture>& t) { return t ? t->height() : 0; };
  gui.draw_texture(Rect(0.0f, 0.0f, 1280.0f, 800.0f), vs_bg);
  const float top = static_cast<float>(400 - h(p2_img) / 2);
  gui.draw_texture(Rect(60.0f, top, static_cast<float>(w(p1_img)), static_cast<float>(h(p1_img))), p1_img);
  // The slot ends 60 units from the right edge: a portrait 420 wide starts at x = 800. Its size
  // comes from p2_img, and the portraits drawn into it later take that size too.
  const Rect right_slot(static_cast<float>(1280 - w(p2_img) - 60), top, static_cast<float>(w(p2_img)),
                        static_cast<float>(h(p2_img)));
  gui.draw_texture(right_slot, p2_img);
  if (girl_) gui.draw_texture(right_slot, p2_img);
  // After LoadLevel's swap this field holds the picture that p1_img had. With hero 3 chosen,
  // p1_img shows hero 3 on the left, and p3_img covers p2_img on the right with the former p1_img.
  if (c_) gui.draw_texture(right_slot, p3_img);
  if (d_) gui.draw_texture(right_slot, p4_img);
  if (e_) gui.draw_texture(right_slot, p5_img);
  // Centres the emblem on (640, 400), drawn last so that it lies over the portraits.
  gui.draw_texture(Rect(static_cast<float>(640 - w(vs_img) / 2), static_cast<float>(400 - h(vs_img) / 2),
                        static_cast<float>(w(vs_img)), static_cast<float>(h(vs_img))),
                   vs_img);
}

Routine GUI_MainScript::LoadLevel() {
  // The flags are copied before the wait because QuitMenu can clear them meanwhile, and undoing
  // the swaps needs the choice as it was. If several were set, the swaps would chain through
  // p1_img, which is why they are undone from the last to the first.
  const bool swapped[] = {girl_, c_, d_, e_};
  AssetRef<Texture>* others[] = {&p2_img, &p3_img, &p4_img, &p5_img};
  for (int i = 0; i < 4; ++i)
    if (swapped[i]) std::swap(p1_img, *others[i]);
  // Raised after the swaps, so the VS screen starts with the chosen hero on the left.
  Vs_bool = true;
  PreferenceStore& prefs = engine().prefs();
  prefs.set_int(keys::Round, 0);
  prefs.set_int(keys::Win, 0);
  prefs.set_int(keys::Lose, 0);
  // The menu goes on running during these 3 seconds, so the choice must be read again afterwards
  // instead of being kept from before.
  co_await wait_seconds(3);
  if (int h = first_chosen()) {
    engine().scenes().load(scenes::ladder_scene(h, 0));
    co_return;
  }
  // The quit dialog cleared the hero while the VS screen waited: back to the hero selection, with
  // the portraits as they were, so that the next Fight shows the right pair.
  for (int i = 3; i >= 0; --i)
    if (swapped[i]) std::swap(p1_img, *others[i]);
  // Lowered after the portraits are back. selection_ is still set, so on_gui returns to the hero
  // screen and not to the title.
  Vs_bool = false;
}

}  // namespace kl
