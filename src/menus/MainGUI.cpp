/*
 * Runs a bot-colour and opponent menu as sliding screens driven by a few flags. Buttons handled in
 * on_gui change the flags, the stored keys and `index`; on_update then moves the screen positions
 * toward the places those flags call for, and later GUI passes draw with them. `index` counts down
 * from 0: Next makes it -1, and opponent() turns -1 to -6 into opponents 0 to 5. Fight clears the
 * match keys and starts LoadLevel, which waits before it loads the scene. on_start has to run
 * first, as it picks the switch styles and unlocks opponent 0.
 */
#include "menus/MainGUI.hpp"

#include <algorithm>

#include "fight/practicePlayer.hpp"
#include "foundations/AutoResize.hpp"
#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"
#include "menus/VsScreenParts.hpp"
#include "platform/core.hpp"
#include "platform/system.hpp"

namespace kl {

namespace {
constexpr float kScreenSlide = 2000.0f;  // reference pixels a second
constexpr int kOpponents = 6;

struct ColourButton {
  const char* style;
  float x, y;
};
// An entry's position is the number saved under keys::BotColor and given to set_colour, so
// reordering the table changes what an existing save means.
constexpr ColourButton kColours[] = {{"Yellow", 103, 100}, {"Blue", 242, 100}, {"Green", 380, 100},
                                     {"Red", 103, 220},    {"Orange", 242, 220}, {"Silver", 380, 220}};

// Moves `v` up or down toward `target` by `step` while it has not reached it (it may pass it by one step).
void rise(float& v, float target, float step) {
  if (v < target) v += step;
}
void fall(float& v, float target, float step) {
  if (v > target) v -= step;
}
}  // namespace

using vs_screen::h_of;
using vs_screen::hi;
using vs_screen::w_of;
using vs_screen::wi;

void MainGUI::reflect(TypeBuilder<MainGUI>& t) {
  t.field("gui", &MainGUI::gui)
      .field("Swidth", &MainGUI::Swidth)
      .field("Sheight", &MainGUI::Sheight)
      .field("Title_Text", &MainGUI::Title_Text)
      .field("Title_", &MainGUI::Title_)
      .field("Sound_", &MainGUI::Sound_)
      .field("Music_", &MainGUI::Music_)
      .field("menu_position", &MainGUI::menu_position)
      .field("menu_bool", &MainGUI::menu_bool)
      .field("color_position", &MainGUI::color_position)
      .field("name_position", &MainGUI::name_position)
      .field("Sam_Text", &MainGUI::Sam_Text)
      .field("Color_Text", &MainGUI::Color_Text)
      .field("Bot", &MainGUI::Bot)
      .field("Bot_Color", &MainGUI::Bot_Color)
      .field("Main_Music", &MainGUI::Main_Music)
      .field("index", &MainGUI::index)
      .field("opponent_", &MainGUI::opponent_)
      .field("opponent_Tex", &MainGUI::opponent_Tex)
      .field("opponent_pos", &MainGUI::opponent_pos)
      .field("Lock_", &MainGUI::Lock_)
      .field("disable_", &MainGUI::disable_)
      .field("p1_img", &MainGUI::p1_img)
      .field("p2_img", &MainGUI::p2_img)
      .field("vs_img", &MainGUI::vs_img)
      .field("vs_bg", &MainGUI::vs_bg)
      .field("loading_Tex", &MainGUI::loading_Tex)
      .field("p1_pos", &MainGUI::p1_pos)
      .field("p2_pos", &MainGUI::p2_pos)
      .field("vs_pos", &MainGUI::vs_pos)
      .field("Vs_bool", &MainGUI::Vs_bool)
      .field("Vs_Sound", &MainGUI::Vs_Sound)
      .field("quit_Tex", &MainGUI::quit_Tex)
      .field("Quit_bool", &MainGUI::Quit_bool);
}

// The kl:: qualifier reaches the free function; unqualified, this member's own name would hide it.
void MainGUI::AutoResize(int screenWidth, int screenHeight) { kl::AutoResize(engine(), screenWidth, screenHeight); }

const SkinStyle* MainGUI::named(const char* name) { return Gui::of(engine()).style(gui, name); }

// Without a music object or an audio source this does nothing, but callers still store the switch
// and change its style.
void MainGUI::play_music(bool on) {
  AudioSource* music = Main_Music ? Main_Music->get_component<AudioSource>() : nullptr;
  if (!music) return;
  if (on) music->play();
  else music->stop();
}

void MainGUI::set_colour(int value) {
  // A colour the list lacks (a hand-edited save) leaves the bot as it is, with one log line.
  if (SceneObject* bot = Bot.get()) practicePlayer::dress(engine(), *bot, Bot_Color, value);
}

// Opponent 0's level key is set on each start, so the ladder has an unlocked first step even in an
// empty store. Music_ and Sound_ hold style names that the main screen looks up when it draws the
// switches. A missing switch key reads as 1, which means on.
void MainGUI::on_start() {
  Quit_bool = false;
  PreferenceStore& prefs = engine().prefs();
  prefs.set_int(keys::LevelPrefix + std::string("0"), 1);
  if (prefs.get_int(keys::Music, 1) == 1) {
    Music_ = "Music";
    play_music(true);
  } else {
    Music_ = "Music_Off";
  }
  Sound_ = prefs.get_int(keys::Sound, 1) == 1 ? "Sound" : "Sound_Off";
  set_colour(prefs.get_int(keys::BotColor, 0));
}

void MainGUI::on_update() {
  // Releasing Escape closes an open dialog from any screen, but opens one only while the main
  // screen is chosen.
  if (engine().input().key_up(Key::Escape)) {
    if (Quit_bool) Quit_bool = false;
    else if (menu_bool) Quit_bool = true;
  }
  const float dt = engine().time().delta_time;
  const float step = kScreenSlide * dt;
  // Only one direction runs per state, so a position that passes its target stays there. At 0.02 s
  // a frame the step is 40, and the main screen goes from -1280 to 0 in 32 frames. The parked
  // values -1280 and 1300 lie outside the 1280-wide reference screen.
  if (menu_bool) {
    rise(menu_position, 0.0f, step);
    rise(color_position, 1300.0f, step);
    fall(name_position, -1280.0f, step);
  } else {
    fall(menu_position, -1280.0f, step);
    fall(color_position, 0.0f, step);
    rise(name_position, 0.0f, step);
  }
  // The test keeps index 0, which would give opponent -1, from being looked up. Index -3 reads the
  // key of opponent 2; a missing key counts as 0 and locks it. Reading every frame makes the lock
  // follow the arrows.
  if (index < 0) Lock_ = engine().prefs().get_int(keys::LevelPrefix + std::to_string(opponent()), 0) == 0;
  // The portraits come in from opposite sides at equal speed, 1280 pixels in 1.28 s, while the
  // emblem needs 1 s for its 800.
  if (Vs_bool) {
    rise(p1_pos, 0.0f, 1000.0f * dt);
    fall(p2_pos, 0.0f, 1000.0f * dt);
    rise(vs_pos, 0.0f, 800.0f * dt);
  } else {
    fall(p1_pos, -1280.0f, 1000.0f * dt);
    rise(p2_pos, 1280.0f, 1000.0f * dt);
    fall(vs_pos, -800.0f, 800.0f * dt);
  }
}

void MainGUI::on_gui() {
  // Comes before any drawing because the rectangles below are written for the reference screen.
  AutoResize(Swidth, Sheight);
  // Returning here leaves the other screens undrawn, so their buttons cannot react behind the
  // dialog.
  if (Quit_bool) return quit_dialog();
  if (opponent_) opponent_screen();
  else main_and_colour_screens();
  if (Vs_bool) vs_screen();
}

// Both screens are drawn in every pass and are told apart only by their slide positions. Groups
// nest, so a child's rectangle is relative to its parent: Play appears at x = menu_position + 71
// and y = Title_.y + 170. Each begin_group needs its end_group, or later drawing would be shifted.
void MainGUI::main_and_colour_screens() {
  Gui& g = Gui::of(engine());
  PreferenceStore& prefs = engine().prefs();
  g.begin_group(Rect(menu_position, 0, 1280, 800));
  g.draw_texture(Rect(10, 90, Title_.x, Title_.y), Title_Text);
  g.begin_group(Rect(0, Title_.y + 120, 500, 500));
  if (g.button(Rect(71, 50, 359, 79), GuiContent(""), named("Play"))) menu_bool = false;
  g.begin_group(Rect(71, 158, 359, 100));
  if (g.button(Rect(36, 0, 83, 71), GuiContent(""), named(Music_.c_str()))) {
    // The stored key decides, not the style name. On a fresh store the first press reads 1, writes
    // 0, selects "Music_Off" and stops the music.
    const bool on = prefs.get_int(keys::Music, 1) == 1;
    prefs.set_int(keys::Music, on ? 0 : 1);
    Music_ = on ? "Music_Off" : "Music";
    play_music(!on);
  }
  if (g.button(Rect(138, 0, 83, 71), GuiContent(""), named(Sound_.c_str()))) {
    const bool on = prefs.get_int(keys::Sound, 1) == 1;
    prefs.set_int(keys::Sound, on ? 0 : 1);
    Sound_ = on ? "Sound_Off" : "Sound";
  }
  if (g.button(Rect(239, 0, 83, 71), GuiContent(""), named("Help"))) engine().scenes().load(scenes::Testing);
  g.end_group();
  g.end_group();
  g.end_group();

  g.begin_group(Rect(color_position, 0, 1280, 800));
  g.draw_texture(Rect(1280 - 500, -40, w_of(Sam_Text) / 1.3f, h_of(Sam_Text) / 1.3f), Sam_Text);
  g.end_group();

  g.begin_group(Rect(name_position, 150, 1280, 800));
  g.begin_group(Rect(-100, 0, 600, 700));
  g.draw_texture(Rect(static_cast<float>(300 - wi(Color_Text) / 2), 0, w_of(Color_Text), h_of(Color_Text)), Color_Text);
  // From the default index 0 this gives -1, opponent 0. It also makes on_gui switch to the
  // opponent screen.
  if (g.button(Rect(157, 370, 287, 72), GuiContent(""), named("Next"))) {
    opponent_ = true;
    index = index - 1;
  }
  if (g.button(Rect(157, 466, 287, 72), GuiContent(""), named("Back"))) menu_bool = true;
  for (int value = 0; value < kOpponents; ++value) {
    const ColourButton& b = kColours[value];
    if (g.button(Rect(b.x, b.y, 117, 97), GuiContent(""), named(b.style))) {
      set_colour(value);
      prefs.set_int(keys::BotColor, value);
    }
  }
  g.end_group();
  g.end_group();
}

void MainGUI::opponent_screen() {
  Gui& g = Gui::of(engine());
  const float dt = engine().time().delta_time;
  // The shorter list sets the limit, so a picture without a position, or the reverse, is skipped.
  const std::size_t pictures = std::min(opponent_Tex.size(), opponent_pos.size());
  for (std::size_t i = 0; i < pictures; ++i) {
    float& x = opponent_pos[i];
    // Each picture covers a fraction of its remaining distance: at 0.02 s a frame the chosen one
    // goes from -1280 to -1228.8, then slows as it nears 0. The clamp stops a long frame from
    // overshooting.
    if (static_cast<int>(i) == opponent()) x += (0.0f - x) * std::clamp(2.0f * dt, 0.0f, 1.0f);
    else x += (-1280.0f - x) * std::clamp(1.3f * dt, 0.0f, 1.0f);
    g.draw_texture(Rect(x, 0, w_of(opponent_Tex[i]), h_of(opponent_Tex[i])), opponent_Tex[i]);
  }
  if (!disable_) {
    if (Lock_) {
      (void)g.button(Rect(200, 510, 287, 72), GuiContent(""), named("Lock"));
    } else if (g.button(Rect(200, 510, 287, 72), GuiContent(""), named("Fight"))) {
      PreferenceStore& prefs = engine().prefs();
      // The match keys are cleared before the scene loads, so an earlier match's rounds and
      // results do not carry over.
      prefs.set_int(keys::Round, 0);
      prefs.set_int(keys::Win, 0);
      prefs.set_int(keys::Lose, 0);
      start_routine(LoadLevel());
    }
    // Reloading the current scene is the way back: nothing else here clears opponent_.
    if (g.button(Rect(200, 590, 287, 72), GuiContent(""), named("Back")))
      engine().scenes().load(engine().scenes().current_index());
  }
  // Left moves toward -1, the first opponent, and Right toward -6, the last; each arrow disappears
  // at its own end. The inner test also keeps Left from changing an index of 0.
  if (index != -1 && g.button(Rect(1280 / 2 - 614, 645, 114, 119), GuiContent(""), named("Left"))) {
    if (index <= -2) {
      start_routine(disableButton());
      index += 1;
    }
  }
  if (index != -kOpponents && g.button(Rect(1280 / 2 + 500, 645, 114, 119), GuiContent(""), named("Right"))) {
    if (index >= -5) {
      index -= 1;
      start_routine(disableButton());
    }
  }
}

// Both buttons are placed from the picture's middle, so they stay symmetric at any width: Yes
// spans 254 to 30 pixels left of it, No 30 to 254 right.
void MainGUI::quit_dialog() {
  Gui& g = Gui::of(engine());
  const int w = wi(quit_Tex);
  g.begin_group(Rect(static_cast<float>(640 - w / 2), 400 - 200, static_cast<float>(w), 400));
  g.draw_texture(Rect(0, 0, w_of(quit_Tex), h_of(quit_Tex)), quit_Tex);
  if (g.button(Rect(static_cast<float>(w / 2 - 254), 200, 224, 72), GuiContent(""), named("Yes"))) quit(engine());
  if (g.button(Rect(static_cast<float>(w / 2 + 30), 200, 224, 72), GuiContent(""), named("No"))) Quit_bool = false;
  g.end_group();
}

void MainGUI::vs_screen() {
  Gui& g = Gui::of(engine());
  g.draw_texture(Rect(0, 0, 1280, 800), vs_bg);
  const int n = opponent();
  // The range is tested before indexing, and a null pointer then stands for "no rival" in the rest
  // of the method.
  const AssetRef<Texture>* rival = n >= 0 && static_cast<std::size_t>(n) < p2_img.size() ? &p2_img[static_cast<std::size_t>(n)] : nullptr;
  if (!rival && !told_no_portrait_) {
    // Before Next `index` is 0, which names no opponent: the screen shows the player alone.
    told_no_portrait_ = true;
    engine().log().warning("MainGUI: no opponent portrait for index " + std::to_string(index) + " (" +
                        std::to_string(p2_img.size()) + " portraits)");
  }
  // The player is placed by the rival's height, which lines up their top edges: a rival 600 high
  // puts both at y = 100. Alone, the player's own height centres it.
  const int opponent_h = rival ? hi(*rival) : hi(p1_img);
  g.begin_group(Rect(p1_pos, 0, 1280, 800));
  g.draw_texture(Rect(60, static_cast<float>(400 - opponent_h / 2), w_of(p1_img), h_of(p1_img)), p1_img);
  g.end_group();
  if (rival) {
    g.begin_group(Rect(p2_pos, 0, 1280, 800));
    g.draw_texture(Rect(static_cast<float>(1280 - wi(*rival) - 60), static_cast<float>(400 - hi(*rival) / 2), w_of(*rival),
                        h_of(*rival)),
                   *rival);
    g.end_group();
  }
  // Drawn last so that the emblem lies over the portraits.
  vs_screen::draw_emblem_and_loading(g, vs_img, loading_Tex, vs_pos);
}

// The opponent is worked out after the wait, so an arrow pressed during those three seconds still
// changes which scene loads. An index outside -1 to -6 loads nothing. The sound needs both the
// switch on and an audio source on this object.
Routine MainGUI::LoadLevel() {
  if (engine().prefs().get_int(keys::Sound, 1) == 1) {
    if (AudioSource* own = object().get_component<AudioSource>()) {
      own->set_clip(Vs_Sound);
      own->play();
    }
  }
  co_await wait_seconds(3);
  const int n = opponent();
  if (n >= 0 && n < kOpponents) engine().scenes().load(scenes::older_level_scene(n));
}

Routine MainGUI::disableButton() {
  disable_ = true;
  co_await wait_seconds(1);
  disable_ = false;
}

}  // namespace kl
