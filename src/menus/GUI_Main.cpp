/*
 * Runs a two-hero menu in immediate mode: each GUI pass draws the quit dialog, the VS screen or
 * the menu, chosen by two flags that the buttons, the Escape key and LoadLevel change. Fight
 * starts LoadLevel, which raises the VS flag and waits while on_update slides the portraits in,
 * then loads the chosen hero's fight. Music and sound live in stored preferences, and two strings
 * hold the names of the matching button styles. Drawing uses 1280 x 800 units, so AutoResize has
 * to come first in each pass.
 */
#include "menus/GUI_Main.hpp"

#include <utility>

#include "foundations/AutoResize.hpp"
#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"
#include "menus/VsScreenParts.hpp"
#include "platform/anim.hpp"
#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/system.hpp"

namespace kl {

using vs_screen::h_of;
using vs_screen::hi;
using vs_screen::w_of;
using vs_screen::wi;

void GUI_Main::reflect(TypeBuilder<GUI_Main>& t) {
  t.field("Swidth", &GUI_Main::Swidth)
      .field("Sheight", &GUI_Main::Sheight)
      .field("title_", &GUI_Main::title_)
      .field("Sound_", &GUI_Main::Sound_)
      .field("Music_", &GUI_Main::Music_)
      .field("Main_Music", &GUI_Main::Main_Music)
      .field("gui", &GUI_Main::gui)
      .field("selec_title", &GUI_Main::selec_title)
      .field("Tick_Right", &GUI_Main::Tick_Right)
      .field("selection_", &GUI_Main::selection_)
      .field("boy_", &GUI_Main::boy_)
      .field("girl_", &GUI_Main::girl_)
      .field("quit_tex", &GUI_Main::quit_tex)
      .field("Quit_bool", &GUI_Main::Quit_bool)
      .field("p1_img", &GUI_Main::p1_img)
      .field("p2_img", &GUI_Main::p2_img)
      .field("vs_img", &GUI_Main::vs_img)
      .field("vs_bg", &GUI_Main::vs_bg)
      .field("loading_img", &GUI_Main::loading_img)
      .field("loading_Tex", &GUI_Main::loading_Tex)
      .field("p1_pos", &GUI_Main::p1_pos)
      .field("p2_pos", &GUI_Main::p2_pos)
      .field("vs_pos", &GUI_Main::vs_pos)
      .field("Vs_bool", &GUI_Main::Vs_bool)
      .field("Takio_Anim", &GUI_Main::Takio_Anim)
      .field("Karia_Anim", &GUI_Main::Karia_Anim);
}

void GUI_Main::AutoResize(int screenWidth, int screenHeight) { kl::AutoResize(engine(), screenWidth, screenHeight); }

// Finds a style in the skin by name. Music_ and Sound_ are passed here too, so their texts must be
// style names, not just labels.
const SkinStyle* GUI_Main::named(const std::string& name) { return Gui::of(engine()).style(gui, name); }

// Without a music object, or with one that has no AudioSource, the call does nothing; the stored
// preference and the button still change.
void GUI_Main::play_music(bool on) {
  AudioSource* music = Main_Music ? Main_Music->get_component<AudioSource>() : nullptr;
  if (!music) return;
  if (on) music->play();
  else music->stop();
}

void GUI_Main::on_start() {
  PreferenceStore& prefs = engine().prefs();
  // The default of 1 means that music and sound count as on until a choice has been stored.
  if (prefs.get_int(keys::Music, 1) == 1) {
    Music_ = "Music";
    play_music(true);
  } else {
    Music_ = "MusicOff";
  }
  Sound_ = prefs.get_int(keys::Sound, 1) == 1 ? "Sound" : "SoundOff";
  prefs.set_float(keys::AttackTime, keys::AttackTimeDefault);
}

void GUI_Main::on_update() {
  // Escape toggles, so a second press closes the dialog just as No does.
  if (engine().input().key_up(Key::Escape)) Quit_bool = !Quit_bool;
  // Each chosen model greets once: the greeting state clears its own trigger.
  for (Animator* a : {Takio_Anim.get(), Karia_Anim.get()})
    if (a && a->current_state(0).is_tag("Greet")) a->set_bool("select", false);
  const float dt = engine().time().delta_time;
  if (Vs_bool) {
    // The test comes before the step, so a slide ends on the first frame at or past its target and
    // can overshoot by part of a step. From -1280 with dt 0.03 the step is 30, and after 43 steps
    // the picture rests near 10. At these speeds the portraits need about 1.28 s and the emblem 1
    // s, inside LoadLevel's 3 s wait.
    if (p1_pos < 0.0f) p1_pos += 1000.0f * dt;
    if (p2_pos > 0.0f) p2_pos -= 1000.0f * dt;
    if (vs_pos < 0.0f) vs_pos += 800.0f * dt;
  } else {
    // Slides the parts back out while the VS screen is down. At their starting values these tests
    // are all false, so nothing moves before Fight.
    if (p1_pos > -1280.0f) p1_pos -= 1000.0f * dt;
    if (p2_pos < 1280.0f) p2_pos += 1000.0f * dt;
    if (vs_pos > -800.0f) vs_pos -= 800.0f * dt;
  }
}

void GUI_Main::on_gui() {
  AutoResize(Swidth, Sheight);
  // The dialog comes before the VS screen, which it hides without clearing Vs_bool; closing the
  // dialog brings that screen back if its fight has not loaded yet.
  if (Quit_bool) quit_dialog();
  else if (Vs_bool) vs_screen();
  else menu();
}

void GUI_Main::menu() {
  Gui& g = Gui::of(engine());
  g.draw_texture(Rect(10, 120, w_of(title_), h_of(title_)), title_);
  if (selection_) {
    // The hero buttons are placed from the middle of the title picture, with the half taken in
    // whole units. For a 600-wide picture Takio spans 16 to 260 and Karia 340 to 584, leaving 80
    // between them.
    const int w = wi(selec_title), h = hi(selec_title);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    g.begin_group(Rect(10, 370, fw, 400));
    g.draw_texture(Rect(0, 0, fw, fh), selec_title);
    if (g.button(Rect(static_cast<float>(w / 2 - 284), fh + 20, 244, 84), GuiContent(""), named("Takio"))) {
      // Both flags are written together, so a press leaves exactly one hero chosen. The "select"
      // trigger stays set until on_update sees the greeting state.
      boy_ = true;
      girl_ = false;
      if (Takio_Anim) Takio_Anim->set_bool("select", true);
    }
    if (g.button(Rect(static_cast<float>(w / 2 + 40), fh + 20, 244, 84), GuiContent(""), named("Karia"))) {
      boy_ = false;
      girl_ = true;
      if (Karia_Anim) Karia_Anim->set_bool("select", true);
    }
    // The tick sits 60 units in from the left edge of the chosen button: -284 + 60 gives -224, and
    // 40 + 60 gives 100. Should both flags be set, boy_ decides.
    if (boy_ || girl_)
      g.draw_texture(Rect(static_cast<float>(boy_ ? w / 2 - 224 : w / 2 + 100), fh + 20, w_of(Tick_Right), h_of(Tick_Right)),
                     Tick_Right);
    if (g.button(Rect(static_cast<float>(w / 2 - 156), fh + 124, 313, 118), GuiContent(""), named("Fight")))
      start_routine(LoadLevel());
    g.end_group();
  } else if (g.button(Rect(210, 370, 350, 133), GuiContent(""), named("Play"))) {
    selection_ = true;
  }
  PreferenceStore& prefs = engine().prefs();
  // Coordinates inside the group count from its corner at (1180, 500). Buttons 86 high at steps of
  // 97 leave gaps of 11.
  g.begin_group(Rect(1280 - 100, 800 - 300, 87, 300));
  if (g.button(Rect(0, 0, 87, 86), GuiContent(""), named("Help"))) engine().scenes().load(scenes::Testing);
  if (g.button(Rect(0, 97, 87, 86), GuiContent(""), named(Music_))) {
    // The stored key, not the style name, decides what the press does. Key, style name and
    // playback then change together, so they must stay in step here.
    const bool on = prefs.get_int(keys::Music, 1) == 1;
    prefs.set_int(keys::Music, on ? 0 : 1);
    Music_ = on ? "MusicOff" : "Music";
    play_music(!on);
  }
  if (g.button(Rect(0, 194, 87, 86), GuiContent(""), named(Sound_))) {
    const bool on = prefs.get_int(keys::Sound, 1) == 1;
    // Unlike music, this switch touches no audio source: it stores the choice and changes the
    // button's style name.
    prefs.set_int(keys::Sound, on ? 0 : 1);
    Sound_ = on ? "SoundOff" : "Sound";
  }
  g.end_group();
}

void GUI_Main::vs_screen() {
  Gui& g = Gui::of(engine());
  g.draw_texture(Rect(0, 0, 1280, 800), vs_bg);
  // The group carries the slide: its contents keep fixed places while its x runs from -1280, fully
  // off the left side, to about 0.
  g.begin_group(Rect(p1_pos, 0, 1280, 800));
  g.draw_texture(Rect(60, static_cast<float>(400 - hi(p2_img) / 2), w_of(p1_img), h_of(p1_img)), p1_img);
  g.end_group();
  g.begin_group(Rect(p2_pos, 0, 1280, 800));
  // Keeps the right portrait 60 units from the right edge: one 400 wide starts at x = 820.
  g.draw_texture(Rect(static_cast<float>(1280 - wi(p2_img) - 60), static_cast<float>(400 - hi(p2_img) / 2), w_of(p2_img),
                      h_of(p2_img)),
                 p2_img);
  g.end_group();
  vs_screen::draw_emblem_and_loading(g, vs_img, loading_Tex, vs_pos);
}

void GUI_Main::quit_dialog() {
  Gui& g = Gui::of(engine());
  // The dialog is centred on (640, 400). Its buttons mirror each other about the middle, Yes from
  // -218 to -80 and No from 80 to 218.
  const int w = wi(quit_tex), h = hi(quit_tex);
  g.begin_group(Rect(static_cast<float>(640 - w / 2), static_cast<float>(400 - h / 2), static_cast<float>(w),
                     static_cast<float>(h)));
  g.draw_texture(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), quit_tex);
  if (g.button(Rect(static_cast<float>(w / 2 - 218), static_cast<float>(h - 140), 138, 80), GuiContent(""), named("Yes")))
    quit(engine());
  if (g.button(Rect(static_cast<float>(w / 2 + 80), static_cast<float>(h - 140), 138, 80), GuiContent(""), named("No")))
    Quit_bool = false;
  g.end_group();
}

Routine GUI_Main::LoadLevel() {
  // vs_screen draws p1_img on the left, so for Karia the portraits trade places to put the chosen
  // hero there.
  if (girl_) std::swap(p1_img, p2_img);
  Vs_bool = true;
  PreferenceStore& prefs = engine().prefs();
  // The match values are cleared before the wait, so they are already in the store when the fight
  // scene loads.
  prefs.set_int(keys::Round, 0);
  prefs.set_int(keys::Win, 0);
  prefs.set_int(keys::Lose, 0);
  co_await wait_seconds(3);
  if (boy_) engine().scenes().load(scenes::ladder_scene(1, 0));
  else if (girl_) engine().scenes().load(scenes::ladder_scene(2, 0));
}

}  // namespace kl
