#pragma once
// The older bot-colour menu: a main screen (title, Play, music, sound, help), a colour screen where
// the player dresses the bot standing in the scene in one of six colours ("BotColor"), and an
// opponent screen, a ladder of six opponents shown one at a time, each locked until its "Level"n key
// is set, whose Fight loads "Level"n three seconds later. The screens slide into each other; Escape
// opens a quit dialog from the main screen. All in the 1280 x 800 reference screen, with the named
// styles of `gui`.
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl {

class MainGUI : public Component {
 public:
  static constexpr const char* kTypeName = "MainGUI";
  static void reflect(TypeBuilder<MainGUI>& t);

  // Fields in declaration order (the ones the menu uses).
  AssetRef<GuiSkin> gui;
  int Swidth = 1280;
  int Sheight = 800;
  AssetRef<Texture> Title_Text;
  Vec2 Title_{0.0f};
  std::string Sound_, Music_;
  float menu_position = -1280.0f;
  bool menu_bool = true;
  float color_position = 1280.0f;
  float name_position = -1280.0f;
  AssetRef<Texture> Sam_Text;
  AssetRef<Texture> Color_Text;
  Ref<SceneObject> Bot;
  std::vector<AssetRef<Texture>> Bot_Color;
  Ref<SceneObject> Main_Music;
  int index = 0;
  bool opponent_ = false;
  std::vector<AssetRef<Texture>> opponent_Tex;
  std::vector<float> opponent_pos;
  bool Lock_ = false;
  bool disable_ = false;
  AssetRef<Texture> p1_img;
  std::vector<AssetRef<Texture>> p2_img;
  AssetRef<Texture> vs_img, vs_bg, loading_Tex;
  float p1_pos = -1280.0f, p2_pos = 1280.0f, vs_pos = -800.0f;
  bool Vs_bool = false;
  AssetRef<AudioClip> Vs_Sound;
  AssetRef<Texture> quit_Tex;
  bool Quit_bool = false;

  // Three seconds after Fight (under Vs_Sound): the opponent's scene, read from `index` then.
  Routine LoadLevel();
  // Fight, Lock and Back hide for a second after a change of opponent.
  Routine disableButton();
  void AutoResize(int screenWidth, int screenHeight);

  void on_start() override;
  void on_update() override;
  void on_gui() override;

 private:
  void main_and_colour_screens();
  void opponent_screen();
  void quit_dialog();
  void vs_screen();
  const SkinStyle* named(const char* name);
  void set_colour(int value);
  void play_music(bool on);
  int opponent() const { return -index - 1; }

  bool told_no_portrait_ = false;
};

}  // namespace kl
