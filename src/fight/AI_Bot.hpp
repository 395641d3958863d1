#pragma once
// The computer opponent: walks in while out of reach, backs off when too close, draws an attack at
// its own cadence, launches its special when its meter has run down, takes the player's strikes
// (never while it attacks) and ends its round when the power bars say so.
#include <string>
#include <vector>

#include "fight/FighterContract.hpp"
#include "fight/PowerBar.hpp"
#include "platform/anim.hpp"
#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/physics.hpp"

namespace kl {

class AI_Bot : public Component {
 public:
  static constexpr const char* kTypeName = "AI_Bot";
  static void reflect(TypeBuilder<AI_Bot>& t);

  // Fields in declaration order.
  Animator* Anim = nullptr;
  float Timer = 0.0f;
  float time = 0.0f;
  float forwardSpeed = 4.0f;
  float backwardSpeed = 1.0f;
  float jumpSpeed = 8.0f;
  float DownSpeed = 8.0f;
  float inAirMultiplier = 0.25f;
  Vec3 velocity{0.0f};
  Transform* thisTransform = nullptr;
  CapsuleMover* character = nullptr;
  Ref<SceneObject> L_Hand, R_Hand, L_Foot, R_Foot;
  int Up = 0, Left = 0, Right = 0;
  int punch = 0, Simple_punch = 0, Down_punch = 0, Forward_punch = 0, kick = 0, Forward_kick = 0, Back_kick = 0,
      combo = 0;
  float AttackTime = 2.5f;
  float aTime = 0.0f;
  float Hit_Time = 0.0f;
  float hTime = 0.0f;
  Ref<SceneObject> player;
  int r = 0;
  float back_Time = 0.0f;
  float bTime = 0.0f;
  float hit_Distance = 0.0f;
  float min_Distance = 0.0f;
  Ref<PowerBar> powerBar;
  bool Die = false;
  Ref<SceneObject> smoke;
  std::vector<AssetRef<AudioClip>> sound_clip;
  std::vector<AssetRef<AudioClip>> action_clip;
  AssetRef<ObjectTemplate> Hit_Effect;

  // The decision step: distance to the player, then walk in, attack or back off.
  void AI();
  // The attack draw: one attack flag, or the jump intent while the player is in the air.
  void Attack();
  // Clears every intent and attack flag but Left.
  void ResetAttack();
  // Jumps toward the player: move code 10, then the launch half a second later.
  Routine JumpForward();

  void on_start() override;
  void on_update() override;
  void on_late_update() override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  void move_dispatch(Vec3& movement);
  void strike(int code, int sound);
  bool in_state(const char* full_name) const;
  bool in_tag(const char* tag) const;
  Limbs limbs() const { return {L_Hand, R_Hand, L_Foot, R_Foot}; }

  AudioSource* audio_ = nullptr;
  float stand_height_ = 0.0f, stand_center_y_ = 0.0f;  // the capsule as the scene made it
  std::string traced_state_;
};

}  // namespace kl
