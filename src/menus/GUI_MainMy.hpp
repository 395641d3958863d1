#pragma once
// The five-hero main menu built on the immediate-mode one: a title screen over the VS background
// with five standing heroes, Play to the hero screen (no way back), the five hero buttons with the
// tick, Fight, and on both screens help, music and sound. Laid out in fractions of the screen; only
// the VS screen is scaled (its loading picture under it). The quit dialog is in screen pixels; the
// sound switch keeps its own isSoundOff. Escape, the greetings and the fight it loads are as there.
#include <string>

#include "menus/GUI_MainScript.hpp"

namespace kl {

class GUI_MainMy : public GUI_MainScript {
 public:
  static constexpr const char* kTypeName = "GUI_MainMy";
  static void reflect(TypeBuilder<GUI_MainMy>& t);

  // Beside the fields it shares with the menu it is built on.
  AssetRef<Texture> Help;
  bool isSoundOff = false;  // this menu's own: nothing else reads it
  Ref<SceneObject> MenuPlyr1, MenuPlyr2, MenuPlyr3, MenuPlyr4, MenuPlyr5;
  std::string Sound_, Music_;  // set on start, read by no button
  AssetRef<GuiSkin> gui;         // not used by the menu
  AssetRef<Texture> loading_img;  // not used by the menu

  void on_start() override;
  void on_gui() override;

 private:
  void menu_screens();
  void quit_dialog();
  void show_standing(bool shown);
  bool picture_button(float x, float y, float w, float h, const AssetRef<Texture>& picture);
};

}  // namespace kl
