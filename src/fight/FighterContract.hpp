#pragma once
// What every fighter shares: the move codes of "AnimNum", the state names and tags the code tests,
// the strike tags and the strike table, which move arms which limbs with which tag, limb arming, the
// sound gate and the round-end rule. The fighters call these; none keeps its own copy.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim.hpp"
#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/input.hpp"
#include "platform/physics.hpp"

namespace kl {

class Engine;
class SceneObject;

// Values of the int parameter "AnimNum". The two sides share the machine's parameter but not every
// code: 8, 13 and 18 are other moves for the opponent than for the player. Names follow the fight
// controls in README.

// The reactions of a fighter that takes a strike (the strike table's first column), either side.
namespace HitReaction {
inline constexpr int Punch = 3;
inline constexpr int Hard = 4;
inline constexpr int Kick = 5;
}  // namespace HitReaction

// The player's fighter.
namespace PlayerMove {
inline constexpr int Idle = 1;
inline constexpr int Punch = 7;
inline constexpr int Kick = 8;
inline constexpr int Walk = 9;
inline constexpr int Jump = 10;
inline constexpr int WalkBackward = 12;
inline constexpr int Crouch = 13;
inline constexpr int DownPunch = 14;
inline constexpr int ForwardPunch = 15;
inline constexpr int BackKick = 16;
inline constexpr int ForwardKick = 17;
inline constexpr int Block = 18;
inline constexpr int LowBlock = 19;
inline constexpr int BackBlock = 20;
inline constexpr int StepKick = 21;
inline constexpr int Combo = 22;
}  // namespace PlayerMove

// The opponent's fighter.
namespace OpponentMove {
inline constexpr int Idle = 1;
inline constexpr int Kick = 6;
inline constexpr int Punch = 7;
inline constexpr int SimplePunch = 8;
inline constexpr int Walk = 9;
inline constexpr int Jump = 10;
inline constexpr int WalkBackward = 12;
inline constexpr int DownPunch = 13;
inline constexpr int ForwardPunch = 15;
inline constexpr int BackKick = 16;
inline constexpr int ForwardKick = 17;
inline constexpr int Special = 18;
inline constexpr int Combo = 22;
}  // namespace OpponentMove

// Names of parameters, states and tags.
namespace FighterNames {
inline constexpr const char* AnimNum = "AnimNum";
inline constexpr const char* Skip = "Skip";
inline constexpr const char* Die = "Die";
inline constexpr const char* Win = "Win";
inline constexpr const char* Cancel = "cancel";
inline constexpr const char* ColliderHeight = "ColliderHeight";
inline constexpr const char* ColliderCenter = "ColliderCenter";
inline constexpr const char* AttackTag = "Attack";
inline constexpr const char* HitTag = "Hit";
inline constexpr const char* BlockTag = "Block";
inline constexpr const char* WalkState = "Base Layer.Walk";
inline constexpr const char* WalkBackwardState = "Base Layer.walkBackward";
inline constexpr const char* JumpState = "Base Layer.Jump";
inline constexpr const char* CrouchState = "Base Layer.Crouch";
inline constexpr const char* SpecialState = "Base Layer.SpecialAttack1";
inline constexpr const char* PlayerPrefix = "P_";
inline constexpr const char* OpponentPrefix = "E_";
inline constexpr const char* Neutral = "b_";
inline constexpr const char* EnemyTag = "Enemy";
}  // namespace FighterNames

// A row of the strike table; `name` is the tag after its two-letter prefix.
struct StrikeRow {
  const char* name;
  int reaction;
  float damage;
  int hurt_sound;
};

// The tags a move gives the feet and the hands.
struct LimbTags {
  const char* feet;
  const char* hands;
};

// The four limb objects of a fighter.
struct Limbs {
  Ref<SceneObject> L_Hand, R_Hand, L_Foot, R_Foot;
};

enum class FighterSide { player, opponent };

// What the round-end rule says this frame, from one fighter's point of view.
struct RoundEnd {
  bool decided = false;  // some row holds: the move code is held at 1
  bool won = false;      // the first row that holds: won (else lost)
};

class FighterContract {
 public:
  // The strike table row a tag names when it starts with `prefix`; null for any other tag.
  static const StrikeRow* strike_row(std::string_view tag, std::string_view prefix);
  // Whether the first two characters of `tag` are `prefix`.
  static bool has_prefix(std::string_view tag, std::string_view prefix);
  // The limb tags a move code arms, for the side that strikes; none when the move leaves them.
  static std::optional<LimbTags> limb_tags(FighterSide striker, int code);
  // Gives the limbs the move's tags, feet first (L_Foot, R_Foot, L_Hand, R_Hand).
  static void tag_limbs(const Limbs& limbs, FighterSide striker, int code);
  // Each frame while the round is open: limb colliders on while an attacking state plays, else off
  // (the left hand stands for all four).
  static void arm_limbs(const Animator& anim, const Limbs& limbs);
  // The sound gate: sound not switched off for the process (unless `heed_menu_switch` is false), the
  // fighter's source quiet, "Sound" = 1.
  static bool sound_allowed(Engine& engine, const AudioSource& source, bool heed_menu_switch = true);
  // Plays a clip through the gate; a clip that fails it is dropped. Returns whether it played.
  static bool play_gated(Engine& engine, AudioSource* source, const AssetRef<AudioClip>& clip,
                         bool heed_menu_switch = true);
  // The clip at `index`, or none.
  static AssetRef<AudioClip> clip_at(const std::vector<AssetRef<AudioClip>>& clips, int index);
  // The round-end rule in the fighter's own order; a time-out tie goes to the opponent.
  static RoundEnd round_end(FighterSide side, float P1_power, float P2_power, bool Time_Over);
  // Writes the move code (traced as `move` when it changes).
  static void set_move(Animator& anim, const SceneObject& fighter, int code);
  // Writes the move code only when it differs from what "AnimNum" holds.
  static void set_move_if_differs(Animator& anim, const SceneObject& fighter, int code);
  // What an accepted strike does to the fighter it reaches, in order: the reaction code, the damage
  // (given to `damage`, the side's power operation), a copy of the hit effect at `where`, the hurt
  // sound through the gate, and the `hit` trace line (code and damage 0 for a tag matching no row).
  struct StrikeTaken {
    Animator& anim;
    SceneObject& fighter;
    std::function<void(float)> damage;
    const AssetRef<ObjectTemplate>& hit_effect;
    AudioSource* audio;
    const std::vector<AssetRef<AudioClip>>& hurt_sounds;
    bool heed_menu_switch = true;  // the sound gate's process-wide switch counts
  };
  static void take_strike(const StrikeTaken& taken, const std::string& tag, std::string_view prefix, Vec3 where);
  // Traces `state` when the base layer's current state is no longer `last` (which it updates).
  static void trace_state(const Animator& anim, const SceneObject& fighter, std::string& last);

  // Whether the base layer's current state has that full name, or that tag (false without a machine).
  static bool in_state(const Animator* anim, const char* full_name);
  static bool in_tag(const Animator* anim, const char* tag);
  // An on-screen button counts as pressed while its tap count is 1 or more.
  static bool pressed(const Ref<TouchButton>& button);
  // The physics world's gravity (the usual pull when there is no world).
  static Vec3 gravity(Engine& engine);
  // The fighters' shared motion of one frame: off the ground the fall speeds up and the movement
  // weakens; the crouch moves by the movement as it is (no velocity, no gravity, no frame time).
  static void fall_and_move(Engine& engine, CapsuleMover& mover, Vec3& velocity, Vec3 movement, bool crouching,
                            float down_speed, float in_air_multiplier);
  // Housekeeping at the top of a fighter's frame: below -1 it goes back to local height 0, and off
  // the fight line (world z = 0) back onto it.
  static void keep_on_fight_line(Transform& self);
  // The crouch ducks: while "Base Layer.Crouch" plays the capsule follows the clip's "ColliderHeight"
  // and "ColliderCenter" curves; in any other state it has its standing shape (`stand_height`,
  // `stand_center_y`, the scene's) again, however the crouch ended (released, or cut by a hit).
  static void fit_capsule(const Animator& anim, CapsuleMover& mover, float stand_height, float stand_center_y);
  // Turns `self` toward `target`, keeping only the turn about the vertical axis: each component
  // zeroed as it stands, x first, then z.
  static void face(Transform& self, const SceneObject& target);
};

}  // namespace kl
