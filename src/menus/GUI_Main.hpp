#pragma once
// The two-hero main menu: title, Play, the choice of Takio or Karia in a group under the title, the
// help, music and sound buttons, the quit dialog on Escape and the sliding VS screen before the
// chosen hero's first fight. Laid out in the 1280 x 800 reference screen with the named styles of
// `gui`; every button's look is its style.
#include <string>

#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl {

class Animator;

class GUI_Main : public Component {
 public:
  static constexpr const char* kTypeName = "GUI_Main";
  static void reflect(TypeBuilder<GUI_Main>& t);

  // Fields in declaration order.
  int Swidth = 1280;
  int Sheight = 800;
  AssetRef<Texture> title_;
  std::string Sound_, Music_;
  Ref<SceneObject> Main_Music;
  AssetRef<GuiSkin> gui;
  AssetRef<Texture> selec_title;
  AssetRef<Texture> Tick_Right;
  bool selection_ = false;
  bool boy_ = true, girl_ = false;
  AssetRef<Texture> quit_tex;
  bool Quit_bool = false;
  AssetRef<Texture> p1_img, p2_img;
  AssetRef<Texture> vs_img, vs_bg;
  AssetRef<Texture> loading_img;  // not used by the menu
  AssetRef<Texture> loading_Tex;
  float p1_pos = -1280.0f, p2_pos = 1280.0f, vs_pos = -800.0f;
  bool Vs_bool = false;
  Ref<Animator> Takio_Anim, Karia_Anim;

  // Started by Fight: the VS screen, the match keys at 0, and after 3 s the hero's first fight.
  Routine LoadLevel();
  void AutoResize(int screenWidth, int screenHeight);

  void on_start() override;
  void on_update() override;
  void on_gui() override;

 private:
  void menu();
  void vs_screen();
  void quit_dialog();
  const SkinStyle* named(const std::string& name);
  void play_music(bool on);
};

}  // namespace kl
