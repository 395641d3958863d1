/*
 * Builds a five-hero menu on GUI_MainScript, replacing its start and GUI pass while using its hero
 * lookups, choose(), VS screen and LoadLevel. Each pass draws the quit dialog, the VS screen or
 * the menu screens. Menu positions are fractions of the real screen, while the loading picture
 * relies on the scaling that Vs_Screen has just set. The hero flags shared with the base class
 * link the tiles, the tick and the fight that is loaded, so they must keep the base's numbering
 * from 1 to 5.
 */
#include "menus/GUI_MainMy.hpp"

#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/anim.hpp"
#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/system.hpp"

namespace kl {

// This list names the inherited fields itself, through the base alias, and does not call the
// base's reflect. A field added to the base therefore needs its own entry here to be bound for
// this menu. Base fields that this menu does not draw, such as Back, Help_screen and the name
// plates, are left out.
void GUI_MainMy::reflect(TypeBuilder<GUI_MainMy>& t) {
  using B = GUI_MainScript;
  t.field("Swidth", &B::Swidth)
      .field("Sheight", &B::Sheight)
      .field("title_", &B::title_)
      .field("Char1_", &B::Char1_)
      .field("Char2_", &B::Char2_)
      .field("Char3_", &B::Char3_)
      .field("Char4_", &B::Char4_)
      .field("Char5_", &B::Char5_)
      .field("Play", &B::Play)
      .field("Fight", &B::Fight)
      .field("Help", &GUI_MainMy::Help)
      .field("Music_off", &B::Music_off)
      .field("Music_on", &B::Music_on)
      .field("musicOff", &B::musicOff)
      .field("Sound_off", &B::Sound_off)
      .field("Sound_on", &B::Sound_on)
      .field("isSoundOff", &GUI_MainMy::isSoundOff)
      .field("QYes", &B::QYes)
      .field("QNo", &B::QNo)
      .field("object1", &B::object1)
      .field("object2", &B::object2)
      .field("object3", &B::object3)
      .field("object4", &B::object4)
      .field("object5", &B::object5)
      .field("MenuPlyr1", &GUI_MainMy::MenuPlyr1)
      .field("MenuPlyr2", &GUI_MainMy::MenuPlyr2)
      .field("MenuPlyr3", &GUI_MainMy::MenuPlyr3)
      .field("MenuPlyr4", &GUI_MainMy::MenuPlyr4)
      .field("MenuPlyr5", &GUI_MainMy::MenuPlyr5)
      .field("Sound_", &GUI_MainMy::Sound_)
      .field("Music_", &GUI_MainMy::Music_)
      .field("Main_Music", &B::Main_Music)
      .field("gui", &GUI_MainMy::gui)
      .field("style", &B::style)
      .field("selec_title", &B::selec_title)
      .field("Tick_Right", &B::Tick_Right)
      .field("selection_", &B::selection_)
      .field("boy_", &B::boy_)
      .field("girl_", &B::girl_)
      .field("c_", &B::c_)
      .field("d_", &B::d_)
      .field("e_", &B::e_)
      .field("quit_tex", &B::quit_tex)
      .field("Quit_bool", &B::Quit_bool)
      .field("p1_img", &B::p1_img)
      .field("p2_img", &B::p2_img)
      .field("p3_img", &B::p3_img)
      .field("p4_img", &B::p4_img)
      .field("p5_img", &B::p5_img)
      .field("vs_img", &B::vs_img)
      .field("vs_bg", &B::vs_bg)
      .field("loading_img", &GUI_MainMy::loading_img)
      .field("loading_Tex", &B::loading_Tex)
      .field("Vs_bool", &B::Vs_bool)
      .field("Takio_Anim", &B::Takio_Anim)
      .field("Karia_Anim", &B::Karia_Anim)
      .field("c_Anim", &B::c_Anim)
      .field("d_Anim", &B::d_Anim)
      .field("e_Anim", &B::e_Anim);
}

// The loop walks over pointers to the five fields, so no reference is copied, and unset ones are
// skipped.
void GUI_MainMy::show_standing(bool shown) {
  for (Ref<SceneObject>* p : {&MenuPlyr1, &MenuPlyr2, &MenuPlyr3, &MenuPlyr4, &MenuPlyr5})
    if (*p) (*p)->set_active(shown);
}

void GUI_MainMy::on_start() {
  // The base's on_start is not called, so its hiding of the models and the AttackTime reset are
  // repeated here. The standing figures are a separate set, shown until Play.
  for (int h = 1; h <= 5; ++h)
    if (model(h)) model(h)->set_active(false);
  show_standing(true);
  PreferenceStore& prefs = engine().prefs();
  // A preference that was never stored reads as 1, so music plays on a first run.
  if (prefs.get_int(keys::Music, 1) == 1) {
    Music_ = "Music";
    if (AudioSource* music = Main_Music ? Main_Music->get_component<AudioSource>() : nullptr) music->play();
  } else {
    Music_ = "MusicOff";
  }
  Sound_ = prefs.get_int(keys::Sound, 1) == 1 ? "Sound" : "SoundOff";
  prefs.set_float(keys::AttackTime, keys::AttackTimeDefault);
}

// Takes place and size as fractions of the screen and draws with the first custom style, or a null
// style when none is set. On a 1280 x 800 screen, Play at (0.64, 0.6) sized 0.2 by 0.2 starts at
// (819.2, 480) and measures 256 by 160.
bool GUI_MainMy::picture_button(float x, float y, float w, float h, const AssetRef<Texture>& picture) {
  Gui& g = Gui::of(engine());
  const float W = static_cast<float>(g.screen_width()), H = static_cast<float>(g.screen_height());
  const SkinStyle* s = style ? style->custom_style(0) : nullptr;
  return g.button(Rect(x * W, y * H, w * W, h * H), GuiContent(picture), s);
}

void GUI_MainMy::on_gui() {
  if (Quit_bool) quit_dialog();
  else if (Vs_bool) {
    Vs_Screen();  // sets the GUI matrix
    Gui& g = Gui::of(engine());
    // This must follow Vs_Screen: 640 and 500 are reference units, and the picture is centred on x
    // = 640 only under that scaling. A 300-wide one starts at 490. A missing texture counts as
    // zero size.
    const int w = loading_Tex ? loading_Tex->width() : 0, h = loading_Tex ? loading_Tex->height() : 0;
    g.draw_texture(Rect(static_cast<float>(640 - w / 2), 500, static_cast<float>(w), static_cast<float>(h)), loading_Tex);
  } else {
    menu_screens();
  }
}

void GUI_MainMy::menu_screens() {
  Gui& g = Gui::of(engine());
  const float W = static_cast<float>(g.screen_width()), H = static_cast<float>(g.screen_height());
  if (!selection_) {
    g.draw_texture(Rect(0, 0, W, H), vs_bg);
    if (picture_button(0.64f, 0.6f, 0.2f, 0.2f, Play)) {
      selection_ = true;
      // Shows model 1 directly instead of calling choose(1, false), so the hero flags keep their
      // values. The tick and LoadLevel go by those flags, not by the visible model.
      for (int h = 1; h <= 5; ++h)
        if (model(h)) model(h)->set_active(h == 1);
      show_standing(false);
    }
  } else {
    struct Tile {
      float x, y;
      const AssetRef<Texture>* picture;
    };
    // The order is the hero numbering: tile h - 1 belongs to hero h, the same number that choose()
    // takes. Reordering the entries would make a picture pick another hero.
    const Tile tiles[] = {{0.42f, 0.24f, &Char1_}, {0.55f, 0.24f, &Char2_}, {0.68f, 0.24f, &Char3_},
                          {0.48f, 0.45f, &Char4_}, {0.62f, 0.45f, &Char5_}};
    for (int h = 1; h <= 5; ++h)
      if (picture_button(tiles[h - 1].x, tiles[h - 1].y, 0.15f, 0.15f, *tiles[h - 1].picture)) choose(h, true);
    // first_chosen() gives 0 when no flag is set, which skips the tick and keeps h - 1 from
    // becoming -1. The tick starts at the tile's own corner and is smaller, 0.1 against 0.15.
    if (int h = first_chosen())
      g.draw_texture(Rect(tiles[h - 1].x * W, tiles[h - 1].y * H, 0.1f * W, 0.1f * H), Tick_Right);
    // LoadLevel is the base's routine. It raises Vs_bool, which moves on_gui from these screens to
    // the VS screen.
    if (picture_button(0.64f, 0.65f, 0.3f, 0.3f, Fight)) start_routine(LoadLevel());
  }
  PreferenceStore& prefs = engine().prefs();
  if (picture_button(0.89f, 0.04f, 0.15f, 0.15f, Help)) engine().scenes().load(scenes::Testing);
  // music_true holds the value from before the press. With True stored, the button shows
  // Music_off, and pressing it stores False and activates the musicOff object; the next press
  // reverses both.
  const bool music_true = prefs.get_string(keys::MusicOn) == keys::True;
  if (picture_button(0.89f, 0.2f, 0.15f, 0.15f, music_true ? Music_off : Music_on)) {
    prefs.set_string(keys::MusicOn, music_true ? keys::False : keys::True);
    if (musicOff) musicOff->set_active(music_true);
  }
  // Text other than True counts as off here, so a press then stores True.
  const bool sound_true = prefs.get_string(keys::SoundStatus) == keys::True;
  if (picture_button(0.89f, 0.36f, 0.15f, 0.15f, sound_true ? Sound_off : Sound_on)) {
    prefs.set_string(keys::SoundStatus, sound_true ? keys::False : keys::True);
    isSoundOff = !sound_true;
  }
}

void GUI_MainMy::quit_dialog() {
  // Laid out as the two-hero menu's, but with no GUI matrix: the numbers are screen pixels.
  Gui& g = Gui::of(engine());
  // Sizes come from the picture and positions inside the group from its corner. A 500 x 400
  // picture puts the group at (390, 200), Yes at (32, 260) and No at (330, 260).
  const int w = quit_tex ? quit_tex->width() : 0, h = quit_tex ? quit_tex->height() : 0;
  g.begin_group(Rect(static_cast<float>(640 - w / 2), static_cast<float>(400 - h / 2), static_cast<float>(w),
                     static_cast<float>(h)));
  g.draw_texture(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), quit_tex);
  if (g.button(Rect(static_cast<float>(w / 2 - 218), static_cast<float>(h - 140), 138, 80), GuiContent(QYes)))
    quit(engine());
  // No just lowers the flag. The chosen hero is kept, unlike in the base's QuitMenu, which clears
  // the hero flags.
  if (g.button(Rect(static_cast<float>(w / 2 + 80), static_cast<float>(h - 140), 138, 80), GuiContent(QNo)))
    Quit_bool = false;
  g.end_group();
}

}  // namespace kl
