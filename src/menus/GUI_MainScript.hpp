#pragma once
// The immediate-mode main menu: title, hero selection with five greeting hero models, help picture,
// music and sound switches, the quit dialog on Escape and the 3 s VS screen before a ladder's first
// fight. Its three flags are process-wide: one copy for the whole run, kept across scene loads (the
// fighters read isSoundOff).
#include "foundations/SoundOffFlag.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl {

class Animator;

class GUI_MainScript : public Component {
 public:
  static constexpr const char* kTypeName = "GUI_MainScript";
  static void reflect(TypeBuilder<GUI_MainScript>& t);

  // The help picture is shown.
  static inline bool HelpScreen_bool = false;
  // The title or selection screen may be drawn.
  static inline bool MainMenu_bool = true;
  // Set by the menu's sound switch: true after "Sound Status" was switched to "True". The flag is
  // kept in foundations, where the fighters read it.
  static inline bool& isSoundOff = SoundOffFlag::isSoundOff;

  // Fields in declaration order.
  int Swidth = 1280;
  int Sheight = 800;
  AssetRef<Texture> title_;
  bool title_on = false;
  AssetRef<Texture> Char1_, Char2_, Char3_, Char4_, Char5_;
  AssetRef<Texture> Play, Fight, Back, Help_button;
  AssetRef<Texture> Help_screen;
  AssetRef<Texture> Music_off, Music_on;
  Ref<SceneObject> musicOff;
  AssetRef<Texture> Sound_off, Sound_on;
  AssetRef<Texture> QYes, QNo;
  Ref<SceneObject> object1, object2, object3, object4, object5;
  AssetRef<Texture> Name_1, Name_2, Name_3, Name_4, Name_5;
  Ref<SceneObject> Main_Music;  // not used by the menu
  AssetRef<GuiSkin> style;
  AssetRef<Texture> selec_title;  // not used by the menu
  AssetRef<Texture> Tick_Right;
  bool selection_ = false;
  bool boy_ = true, girl_ = false, c_ = false, d_ = false, e_ = false;
  AssetRef<Texture> quit_tex;
  bool Quit_bool = false;
  AssetRef<Texture> p1_img, p2_img, p3_img, p4_img, p5_img;
  AssetRef<Texture> vs_img, vs_bg;
  AssetRef<Texture> loading_Tex;  // not used by the menu
  bool Vs_bool = false;
  Ref<Animator> Takio_Anim, Karia_Anim, c_Anim, d_Anim, e_Anim;

  // The three screens, drawn from the GUI pass.
  void Vs_Screen();
  void QuitMenu();
  void MainMenu();
  // Started by Fight: the VS screen, the match keys at 0, and after 3 s the ladder's first scene.
  Routine LoadLevel();
  void AutoResize(int screenWidth, int screenHeight);

  void on_start() override;
  void on_update() override;
  void on_gui() override;

  // Sets the process-wide flags to their start values (a new run; tests).
  static void reset_run_flags();

 protected:  // shared with the menus built on this one
  void choose(int hero, bool greet);
  bool* flag(int hero);
  Ref<SceneObject>& model(int hero);
  Ref<Animator>& animator(int hero);
  int first_chosen() const;
  bool button(float x, float y, float w, float h, const AssetRef<Texture>& picture);
};

}  // namespace kl
