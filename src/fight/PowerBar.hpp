#pragma once
// The match controller of a fight scene: the four power values, the damage operations the fighters
// call, the round clock, the HUD, the best-of-three count kept in the store, the round reloads and
// the match screens (round intro, pause, win, lose, next fight, VS, end of ladder).
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl {

class PowerBar : public Component {
 public:
  static constexpr const char* kTypeName = "PowerBar";
  static void reflect(TypeBuilder<PowerBar>& t);

  // Fields in declaration order.
  AssetRef<GuiSkin> gui;
  AssetRef<GuiSkin> LvlCompleteSkinn;
  AssetRef<Texture> p1_progressBarEmpty;
  AssetRef<Texture> p1_progressBarFull;
  AssetRef<Texture> p1_powerBarFull;
  AssetRef<Texture> Bot1_Tex;
  AssetRef<Texture> p2_progressBarEmpty;
  AssetRef<Texture> p2_progressBarFull;
  AssetRef<Texture> p2_powerBarFull;
  AssetRef<Texture> Bot2_Tex;
  float P1_power = 1.0f;
  float P2_power = 0.0f;
  float P1_power_hit = 0.0f;
  float P2_power_hit = 1.0f;
  float Swidth = 1280.0f;
  float Sheight = 800.0f;
  AssetRef<Texture> p1_img;
  AssetRef<Texture> p2_img;
  AssetRef<Texture> p3_img;
  AssetRef<Texture> p4_img;
  AssetRef<Texture> p5_img;
  AssetRef<Texture> vs_img;
  AssetRef<Texture> vs_bg;
  bool Vs_bool = false;
  bool Win_bool = false;
  bool Lose_bool = false;
  Ref<SceneObject> Fight_Tex;
  Ref<SceneObject> Win_Tex;
  Ref<SceneObject> Lose_Tex;
  std::vector<Ref<SceneObject>> R1_Tex;
  Ref<Transform> cam_pos;
  std::vector<AssetRef<AudioClip>> S_Round;
  AssetRef<AudioClip> S_Fight;
  AssetRef<AudioClip> S_Lose;
  AssetRef<AudioClip> S_Win;
  bool pause_bool = false;
  AssetRef<Texture> pause_Tex;
  AssetRef<Texture> pause_bg;
  AssetRef<GuiSkin> style;
  AssetRef<Texture> Resume;
  AssetRef<Texture> Restart;
  AssetRef<Texture> Menu;
  AssetRef<Texture> Next;
  bool game_Over = false;
  bool LevelCompleteBool = true;
  AssetRef<SkinStyle> gui_style;
  float Timer = 60.0f;
  bool Time_Over = false;
  bool start = false;
  float time_ = 0.0f;
  AssetRef<Texture> End_Texture;
  bool End_Bool = false;
  AssetRef<Texture> LevelComplete;

  // Damage operations, every argument a fraction of a full bar.
  void SetPower_p1(float dec_power);     // the player's power falls
  void SetHitPower_p1(float dec_power);  // the player's special meter fills, while below 1
  void SetPower_p2(float dec_power);     // the opponent's damage rises
  void SetHitPower_p2(float dec_power);  // the opponent's inverted meter falls, while above 0

  // Round-end routines: started by the player's fighter on itself, once per round.
  Routine uWin();
  Routine uLose();
  // After a round: reload for the next round or end the match.
  void LoadRound();
  // "Round", "Win" and "Lose" back to 0.
  void ClearPref();
  // Unlocks the older menu's entry for this scene (build index 1 to 4), then ClearPref.
  void LevelUnlock();
  void Player_PowerBar();
  void Enemy_PowerBar();
  void AutoResize(int screenWidth, int screenHeight);

  // Screens.
  Routine close_vs();
  void Pause_Screen();
  void YouWin();
  void YouLose();
  Routine LoadNextLevel();
  void Vs_Screen();

  void on_start() override;
  void on_update() override;
  void on_gui() override;

 private:
  void play_own(const AssetRef<AudioClip>& clip);
  bool sound_on() const;
  void reload_current();
  RoutineAwait until_resumed();
  const Texture* vs_portrait(int hero) const;
};

}  // namespace kl
