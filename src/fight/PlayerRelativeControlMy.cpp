/*
 * Turns the held buttons and keys into animator bools, walk codes and a movement vector for the
 * player's fighter. input_dispatch reads the inputs, calls strike while a punch or kick is held
 * and overwrites the movement it was handed; the small overrides supply the bools for a hit
 * reaction and a win. Walking takes two steps: the code asks for the walk state, and movement
 * follows only once the animator is in it.
 */
#include "fight/PlayerRelativeControlMy.hpp"

#include "platform/core.hpp"

namespace kl {

namespace {
using namespace FighterNames;
constexpr const char* Punching = "Punching";
constexpr const char* KickBool = "Kick";
constexpr const char* BlockBool = "Block";
constexpr const char* GetHitting = "GetHitting";
constexpr const char* Celebrate = "Celebrate";
constexpr const char* WalkForwardState = "Base Layer.WalkFW";
constexpr const char* WalkBackState = "Base Layer.WalkBW";
constexpr int WalkForwardCode = 9;
constexpr int WalkBackCode = 10;
constexpr const char* StrikeTag = "P_Punch";

void tag(const Ref<SceneObject>& limb, const char* value) {
  if (SceneObject* o = limb.get()) o->set_tag(value);
}
}  // namespace

void PlayerRelativeControlMy::reflect(TypeBuilder<PlayerRelativeControlMy>& t) { reflect_fields(t, false); }

void PlayerRelativeControlMy::hit_pushed() { Anim->set_bool(GetHitting, true); }

const char* PlayerRelativeControlMy::winner_bool() const { return Celebrate; }

// Both pairs are written on every call, so going from punch to kick also disarms the hands. It
// runs on each frame the input is held, and the in_tag test keeps the sound from being asked for
// again during the attack.
void PlayerRelativeControlMy::strike(bool feet) {
  tag(L_Foot, feet ? StrikeTag : Neutral);
  tag(R_Foot, feet ? StrikeTag : Neutral);
  tag(L_Hand, feet ? Neutral : StrikeTag);
  tag(R_Hand, feet ? Neutral : StrikeTag);
  if (!in_tag(AttackTag))
    FighterContract::play_gated(engine(), audio_, FighterContract::clip_at(action_clip, 1), false);
}

void PlayerRelativeControlMy::input_dispatch(Vec3& movement) {
  const Input& in = engine().input();
  const bool fist = pressed(punch) || in.key_held(Key::K);
  Anim->set_bool(Punching, fist);
  if (fist) strike(false);
  const bool foot = pressed(kick) || in.key_held(Key::J);
  Anim->set_bool(KickBool, foot);
  // With punch and kick both held, this later call wins the tags and the feet are armed.
  if (foot) strike(true);
  Anim->set_bool(BlockBool, pressed(Block) || in.key_held(Key::H));
  if (pressed(Right) || in.key_held(Key::D)) {
    const float room = GetDistancce(enemy.get());
    if (in_state(WalkForwardState) && room > max_distance)
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, 1.0f)) * forwardSpeed;
    FighterContract::set_move_if_differs(*Anim, object(), WalkForwardCode);
  }
  if (pressed(Left) || in.key_held(Key::A)) {
    if (in_state(WalkBackState)) movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, -1.0f)) * backwardSpeed;
    FighterContract::set_move_if_differs(*Anim, object(), WalkBackCode);
  }
}

}  // namespace kl
