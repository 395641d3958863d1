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

 private:
  bool pressed(const Ref<TouchButton>& button) const;
  void input_dispatch(Vec3& movement);
  void attack(int code, bool sound, bool state_test);
  void motion(Vec3 movement);
  void end_of_round();
  void decide(bool won);
  void spawn(const AssetRef<ObjectTemplate>& effect, Vec3 where);
  Limbs limbs() const { return {L_Hand, R_Hand, L_Foot, R_Foot}; }
  bool in_state(const char* full_name) const;
  bool in_tag(const char* tag) const;

  AudioSource* audio_ = nullptr;
  std::string traced_state_;
};

}  // namespace kl
