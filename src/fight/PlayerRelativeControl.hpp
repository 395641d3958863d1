#pragma once
// The player's fighter: reads the eight on-screen buttons and eight keys each frame, turns them into
// move codes, arms the limbs, walks along the fight line, faces the opponent, takes or blocks the
// opponent's strikes and ends the round when the power bars say so.
#include <string>
#include <vector>

#include "fight/FighterContract.hpp"
#include "fight/PowerBar.hpp"
#include "platform/anim.hpp"
#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/input.hpp"
#include "platform/physics.hpp"

namespace kl {

class PlayerRelativeControl : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerRelativeControl";
  static void reflect(TypeBuilder<PlayerRelativeControl>& t);

  // Fields in declaration order.
  Ref<TouchJoystick> moveJoystick;
  Ref<TouchJoystick> rotateJoystick;
  float forwardSpeed = 4.0f;
  float backwardSpeed = 1.0f;
  float jumpSpeed = 8.0f;
  float DownSpeed = 4.0f;
  float inAirMultiplier = 0.25f;
  Transform* thisTransform = nullptr;
  CapsuleMover* character = nullptr;
  Vec3 velocity{0.0f};
  Ref<SceneObject> Bot;
  Animator* Anim = nullptr;
  AssetRef<ObjectTemplate> Block_Effect;
  float Timer = 0.0f;
  float time = 0.0f;
  float Hit_Time = 0.0f;
  float hTime = 0.0f;
  Ref<TouchButton> Up, Down, Left, Right, punch, kick, combo, Block;
  Ref<SceneObject> L_Hand, R_Hand, L_Foot, R_Foot;
  Ref<SceneObject> enemy;
  float max_distance = 0.0f;
  Ref<PowerBar> powerBar;
  bool Die = false;
  AssetRef<ObjectTemplate> Hit_Effect;
  std::vector<AssetRef<AudioClip>> sound_clip;
  std::vector<AssetRef<AudioClip>> action_clip;

  // The room along the fight line before the next collider (0 when the ray meets nothing).
  float GetDistancce(SceneObject* obj);
  // Jumps toward the opponent: move code 10, then the launch half a second later.
  Routine JumpForward();
  // Switches the joysticks and this component off.
  void OnEndGame();

  void on_start() override;
  void on_update() override;
  void on_late_update() override;
  void on_trigger_enter(const Contact& contact) override;

 protected:
  // The fields in declaration order, for this controller and the ones built on it (which may go
  // without the hit effect).
  template <class T>
  static void reflect_fields(TypeBuilder<T>& t, bool with_hit_effect);

  // What a controller built on this one does its own way.
  virtual void input_dispatch(Vec3& movement);
  // Each frame of a hit reaction, beside the push back.
  virtual void hit_pushed();
  // The bool the winner of a round raises.
  virtual const char* winner_bool() const { return FighterNames::Win; }
  // Whether the fighter's sounds also wait for the menu's own sound switch.
  virtual bool heeds_menu_sound_switch() const { return true; }

  bool pressed(const Ref<TouchButton>& button) const;
  bool paused();
  Limbs limbs() const { return {L_Hand, R_Hand, L_Foot, R_Foot}; }
  bool in_state(const char* full_name) const;
  bool in_tag(const char* tag) const;
  AudioSource* audio_ = nullptr;

 private:
  void attack(int code, bool sound, bool state_test);
  void motion(Vec3 movement);
  void end_of_round();
  void decide(bool won);
  void spawn(const AssetRef<ObjectTemplate>& effect, Vec3 where);

  float stand_height_ = 0.0f, stand_center_y_ = 0.0f;  // the capsule as the scene made it
  bool jump_pending_ = false;                          // a jump's routine has not launched it yet
  std::string traced_state_;
};

template <class T>
void PlayerRelativeControl::reflect_fields(TypeBuilder<T>& t, bool with_hit_effect) {
  t.field("moveJoystick", &PlayerRelativeControl::moveJoystick)
      .field("rotateJoystick", &PlayerRelativeControl::rotateJoystick)
      .field("forwardSpeed", &PlayerRelativeControl::forwardSpeed)
      .field("backwardSpeed", &PlayerRelativeControl::backwardSpeed)
      .field("jumpSpeed", &PlayerRelativeControl::jumpSpeed)
      .field("DownSpeed", &PlayerRelativeControl::DownSpeed)
      .field("inAirMultiplier", &PlayerRelativeControl::inAirMultiplier)
      .field("velocity", &PlayerRelativeControl::velocity)
      .field("Bot", &PlayerRelativeControl::Bot)
      .field("Block_Effect", &PlayerRelativeControl::Block_Effect)
      .field("Timer", &PlayerRelativeControl::Timer)
      .field("time", &PlayerRelativeControl::time)
      .field("Hit_Time", &PlayerRelativeControl::Hit_Time)
      .field("hTime", &PlayerRelativeControl::hTime)
      .field("Up", &PlayerRelativeControl::Up)
      .field("Down", &PlayerRelativeControl::Down)
      .field("Left", &PlayerRelativeControl::Left)
      .field("Right", &PlayerRelativeControl::Right)
      .field("punch", &PlayerRelativeControl::punch)
      .field("kick", &PlayerRelativeControl::kick)
      .field("combo", &PlayerRelativeControl::combo)
      .field("Block", &PlayerRelativeControl::Block)
      .field("L_Hand", &PlayerRelativeControl::L_Hand)
      .field("R_Hand", &PlayerRelativeControl::R_Hand)
      .field("L_Foot", &PlayerRelativeControl::L_Foot)
      .field("R_Foot", &PlayerRelativeControl::R_Foot)
      .field("enemy", &PlayerRelativeControl::enemy)
      .field("max_distance", &PlayerRelativeControl::max_distance)
      .field("powerBar", &PlayerRelativeControl::powerBar)
      .field("Die", &PlayerRelativeControl::Die);
  if (with_hit_effect) t.field("Hit_Effect", &PlayerRelativeControl::Hit_Effect);
  t.field("sound_clip", &PlayerRelativeControl::sound_clip).field("action_clip", &PlayerRelativeControl::action_clip);
  t.operation("OnEndGame", &PlayerRelativeControl::OnEndGame);
}

}  // namespace kl
