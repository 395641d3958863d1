/*
 * Links one fighter's move to the other's injury through limb tags. `tag_limbs` looks up the
 * striker's move code and writes tags on its limbs, `arm_limbs` switches their colliders on during
 * attack states, and `take_strike`, for the struck side, finds the tag's row in `kStrikeTable` and
 * applies reaction, damage, effect and sound. The functions keep no state of their own: the move
 * lives in the Animator's "AnimNum", while velocity and the last traced state belong to the
 * caller.
 */
#include "fight/FighterContract.hpp"

#include "foundations/SoundOffFlag.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"
#include "platform/physics.hpp"

namespace kl {

namespace {

// `name` must equal the tag's text after the prefix exactly, or the strike does nothing.
// "E_B_Kick" loses "E_" and gives reaction 5, damage 0.12 and hurt sound 4.
constexpr StrikeRow kStrikeTable[] = {
    {"Punch", HitReaction::Punch, 0.03f, 0}, {"F_Punch", HitReaction::Hard, 0.08f, 1},
    {"D_Punch", HitReaction::Hard, 0.1f, 2},  {"F_Kick", HitReaction::Kick, 0.12f, 3},
    {"B_Kick", HitReaction::Kick, 0.12f, 4},
};

struct ArmingRow {
  int code;
  LimbTags tags;
};

// The tag decides the damage, not the move's name: the player's Kick (8) tags the feet "P_Punch",
// so it lands as reaction 3 with 0.03. "b_" matches neither side's prefix, so limbs tagged with it
// land no strike.
constexpr ArmingRow kPlayerArming[] = {
    {PlayerMove::Punch, {"b_", "P_Punch"}},        {PlayerMove::Kick, {"P_Punch", "b_"}},
    {PlayerMove::DownPunch, {"b_", "P_D_Punch"}},  {PlayerMove::ForwardPunch, {"b_", "P_F_Punch"}},
    {PlayerMove::BackKick, {"P_B_Kick", "b_"}},    {PlayerMove::ForwardKick, {"P_F_Kick", "b_"}},
    {PlayerMove::StepKick, {"P_Punch", "b_"}},  {PlayerMove::Combo, {"P_F_Kick", "P_F_Punch"}},
};

// Feet and hands may differ in worth: in Special (18) a foot costs 0.12 and a hand 0.03.
constexpr ArmingRow kOpponentArming[] = {
    {OpponentMove::Kick, {"E_Punch", "b_"}},          {OpponentMove::Punch, {"b_", "E_Punch"}},
    {OpponentMove::SimplePunch, {"b_", "E_F_Punch"}},  {OpponentMove::DownPunch, {"E_D_Punch", "E_D_Punch"}},
    {OpponentMove::ForwardPunch, {"b_", "E_F_Punch"}}, {OpponentMove::BackKick, {"E_B_Kick", "b_"}},
    {OpponentMove::ForwardKick, {"E_F_Kick", "b_"}},  {OpponentMove::Special, {"E_F_Kick", "E_Punch"}},
    {OpponentMove::Combo, {"E_F_Kick", "E_F_Punch"}},
};

// Null for an unassigned limb as well as for one without a collider; `arm_limbs` skips both.
Collider* limb_collider(const Ref<SceneObject>& limb) {
  SceneObject* o = limb.get();
  return o ? o->get_component<Collider>() : nullptr;
}

void set_tag(const Ref<SceneObject>& limb, const char* tag) {
  if (SceneObject* o = limb.get()) o->set_tag(tag);
}

void write_move(Animator& anim, const SceneObject& fighter, int code, bool traced_change) {
  anim.set_int(FighterNames::AnimNum, code);
  Trace& trace = fighter.scene().engine().trace();
  if (traced_change && trace.wants("move")) trace.emit("move", {{"object", fighter.path()}, {"code", code}});
}

}  // namespace

bool FighterContract::has_prefix(std::string_view tag, std::string_view prefix) {
  return tag.size() >= 2 && tag.substr(0, 2) == prefix;
}

// Null means either a foreign prefix or an unknown name behind the right one; `take_strike` deals
// no damage for both.
const StrikeRow* FighterContract::strike_row(std::string_view tag, std::string_view prefix) {
  if (!has_prefix(tag, prefix)) return nullptr;
  std::string_view rest = tag.substr(2);
  for (const StrikeRow& row : kStrikeTable)
    if (rest == row.name) return &row;
  return nullptr;
}

std::optional<LimbTags> FighterContract::limb_tags(FighterSide striker, int code) {
  if (striker == FighterSide::player) {
    for (const ArmingRow& row : kPlayerArming)
      if (row.code == code) return row.tags;
  } else {
    for (const ArmingRow& row : kOpponentArming)
      if (row.code == code) return row.tags;
  }
  return std::nullopt;
}

void FighterContract::tag_limbs(const Limbs& limbs, FighterSide striker, int code) {
  std::optional<LimbTags> tags = limb_tags(striker, code);
  // A move without a row, such as Walk, leaves the last attack's tags in place.
  if (!tags) return;
  set_tag(limbs.L_Foot, tags->feet);
  set_tag(limbs.R_Foot, tags->feet);
  set_tag(limbs.L_Hand, tags->hands);
  set_tag(limbs.R_Hand, tags->hands);
}

void FighterContract::arm_limbs(const Animator& anim, const Limbs& limbs) {
  const Ref<SceneObject>* all[] = {&limbs.L_Hand, &limbs.R_Hand, &limbs.L_Foot, &limbs.R_Foot};
  if (anim.current_state(0).is_tag(FighterNames::AttackTag)) {
    for (auto* limb : all)
      if (Collider* c = limb_collider(*limb)) c->set_enabled(true);
    return;
  }
  // The left hand's collider serves as the record of whether the limbs are armed: once it is off,
  // later frames outside an attack write nothing.
  Collider* left_hand = limb_collider(limbs.L_Hand);
  if (left_hand && left_hand->enabled())
    for (auto* limb : all)
      if (Collider* c = limb_collider(*limb)) c->set_enabled(false);
}

// A missing "Sound" entry counts as 1, so sound is on until something else is stored. A source
// that is still playing refuses, so a new clip does not cut off the old one.
bool FighterContract::sound_allowed(Engine& engine, const AudioSource& source, bool heed_menu_switch) {
  return !(heed_menu_switch && SoundOffFlag::isSoundOff) && !source.is_playing() &&
         engine.prefs().get_int(keys::Sound, 1) == 1;
}

bool FighterContract::play_gated(Engine& engine, AudioSource* source, const AssetRef<AudioClip>& clip,
                                 bool heed_menu_switch) {
  if (!source || !sound_allowed(engine, *source, heed_menu_switch)) return false;
  source->set_clip(clip);
  source->play();
  return true;
}

// The caller must already have accepted the strike: blocking, hit timers and a finished round are
// not tested here.
void FighterContract::take_strike(const StrikeTaken& taken, const std::string& tag, std::string_view prefix, Vec3 where) {
  Engine& engine = taken.fighter.scene().engine();
  int code = 0;
  float damage = 0.0f;
  if (const StrikeRow* row = strike_row(tag, prefix)) {
    code = row->reaction;
    damage = row->damage;
    set_move(taken.anim, taken.fighter, row->reaction);
    taken.damage(row->damage);
    if (taken.hit_effect) (void)taken.fighter.scene().instantiate(*taken.hit_effect, where, quat_identity());
    play_gated(engine, taken.audio, clip_at(taken.hurt_sounds, row->hurt_sound), taken.heed_menu_switch);
  }
  if (engine.trace().wants("hit"))
    engine.trace().emit("hit", {{"target", taken.fighter.path()}, {"tag", tag}, {"code", code}, {"damage", damage}});
}

void FighterContract::keep_on_fight_line(Transform& self) {
  Vec3 local = self.local_position();
  if (local.y < -1.0f) self.set_local_position(Vec3(local.x, 0.0f, local.z));
  // Read after the height fix, so that the z correction keeps the new height. A local y of -1.5
  // becomes 0, while -0.5 is left alone.
  Vec3 world = self.position();
  if (world.z != 0.0f) self.set_position(Vec3(world.x, world.y, 0.0f));
}

// Covers clip lists shorter than the strike table expects: with three clips, index 3 of "F_Kick"
// gives none.
AssetRef<AudioClip> FighterContract::clip_at(const std::vector<AssetRef<AudioClip>>& clips, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) return nullptr;
  return clips[static_cast<std::size_t>(index)];
}

// `P1_power` falls toward defeat and `P2_power` rises toward it, so 1 - `P2_power` makes the two
// comparable. Each side tests its own defeat first: if both are beaten in one frame, both calls
// report a loss. On time, 0.5 against 0.5 asks 0.5 > 0.5, which fails, so the player loses; with
// `P2_power` at 0.6 it asks 0.5 > 0.4 and the player wins.
RoundEnd FighterContract::round_end(FighterSide side, float P1_power, float P2_power, bool Time_Over) {
  const bool player_beaten = P1_power < 0.3f;
  const bool opponent_beaten = P2_power > 0.7f;
  // On time the opponent takes the tie.
  const bool player_ahead_on_time = Time_Over && P1_power > 1.0f - P2_power;
  RoundEnd r;
  if (side == FighterSide::player) {
    if (player_beaten) return {true, false};
    if (opponent_beaten) return {true, true};
    if (Time_Over) return {true, player_ahead_on_time};
  } else {
    if (opponent_beaten) return {true, false};
    if (player_beaten) return {true, true};
    if (Time_Over) return {true, !player_ahead_on_time};
  }
  return r;
}

// Writes even an equal code; the comparison only keeps repeats out of the trace. It is evaluated
// as an argument, before `write_move` replaces the old value.
void FighterContract::set_move(Animator& anim, const SceneObject& fighter, int code) {
  write_move(anim, fighter, code, anim.get_int(FighterNames::AnimNum) != code);
}

void FighterContract::set_move_if_differs(Animator& anim, const SceneObject& fighter, int code) {
  if (anim.get_int(FighterNames::AnimNum) != code) write_move(anim, fighter, code, true);
}

void FighterContract::trace_state(const Animator& anim, const SceneObject& fighter, std::string& last) {
  const std::string& now = anim.current_state(0).full_name();
  if (now == last) return;
  // `last` has already moved on by now, so tracing switched on later does not report an old
  // change.
  last = now;
  Trace& trace = fighter.scene().engine().trace();
  if (trace.wants("state")) trace.emit("state", {{"object", fighter.path()}, {"state", now}});
}

bool FighterContract::in_state(const Animator* anim, const char* full_name) {
  return anim && anim->current_state(0).is_name(full_name);
}

bool FighterContract::in_tag(const Animator* anim, const char* tag) { return anim && anim->current_state(0).is_tag(tag); }

bool FighterContract::pressed(const Ref<TouchButton>& button) {
  TouchButton* b = button.get();
  return b && b->tap_count >= 1;
}

Vec3 FighterContract::gravity(Engine& engine) {
  PhysicsWorld* world = PhysicsWorld::of(engine);
  return world ? world->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

// Gravity enters the move as a steady downward speed even when `velocity` is zero. Off the ground
// `velocity.y` gathers it as well: at a frame time of 0.02 and a `down_speed` of 2 it drops by
// about 0.39 more each frame. The caller must clear `velocity` on landing, or the fall speed
// carries over.
void FighterContract::fall_and_move(Engine& engine, CapsuleMover& mover, Vec3& velocity, Vec3 movement, bool crouching,
                                    float down_speed, float in_air_multiplier) {
  const float dt = engine.time().delta_time;
  const Vec3 g = gravity(engine);
  if (!mover.is_grounded() && !crouching) {
    velocity.y += g.y * dt * down_speed;
    movement.x *= in_air_multiplier;
    movement.z *= in_air_multiplier;
  }
  if (crouching)
    mover.move(movement);
  else
    mover.move((movement + velocity + g) * dt);
}

void FighterContract::fit_capsule(const Animator& anim, CapsuleMover& mover, float stand_height, float stand_center_y) {
  float height = stand_height, center_y = stand_center_y;
  if (anim.current_state(0).is_name(FighterNames::CrouchState)) {
    height = anim.get_float(FighterNames::ColliderHeight);
    center_y = anim.get_float(FighterNames::ColliderCenter);
  }
  // The setters run only on a difference, so a standing fighter does not resize its capsule each
  // frame.
  if (mover.height != height) mover.set_height(height);
  if (mover.center.y != center_y) mover.set_center(Vec3(mover.center.x, center_y, mover.center.z));
}

void FighterContract::face(Transform& self, const SceneObject& target) {
  self.look_at(target.transform().position());
  Quat q = self.rotation();
  q.x = 0.0f;
  self.set_rotation(q);
  q = self.rotation();
  q.z = 0.0f;
  self.set_rotation(q);
}

}  // namespace kl
