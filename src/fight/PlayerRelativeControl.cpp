/*
 * Drives the player's fighter from touch buttons and keys. Each frame `on_update` counts down the
 * timers, arms the limbs, lets `input_dispatch` choose a move code and a movement, then runs
 * `motion` and `end_of_round`. Strikes come in separately through `on_trigger_enter`, which sets
 * `time` to close input and `hTime` to refuse further strikes until `on_update` has run them down.
 * `Die` latches once the round is decided and ends arming and input, while motion goes on.
 */
#include "fight/PlayerRelativeControl.hpp"

#include "platform/core.hpp"

namespace kl {

namespace {
using namespace FighterNames;
constexpr float kHitPush = 2.0f;       // units per second while a hit reaction plays
constexpr float kMeterStep = 0.15f;    // the opponent's special meter, per accepted strike
constexpr float kProbeRise = 4.0f;
constexpr float kProbeLength = 100.0f;

}  // namespace

void PlayerRelativeControl::reflect(TypeBuilder<PlayerRelativeControl>& t) { reflect_fields(t, true); }

bool PlayerRelativeControl::pressed(const Ref<TouchButton>& button) const { return FighterContract::pressed(button); }
bool PlayerRelativeControl::in_state(const char* full_name) const { return FighterContract::in_state(Anim, full_name); }
bool PlayerRelativeControl::in_tag(const char* tag) const { return FighterContract::in_tag(Anim, tag); }

void PlayerRelativeControl::on_start() {
  thisTransform = &transform();
  character = object().get_component<CapsuleMover>();
  audio_ = object().get_component<AudioSource>();
  // Taken before a crouch can resize the capsule, since `fit_capsule` returns to these values.
  if (character) {
    stand_height_ = character->height;
    stand_center_y_ = character->center.y;
  }
  if (SceneObject* bot = Bot.get()) Anim = dynamic_cast<Animator*>(bot->get_component(Animator::kTypeName));
  if (Anim) Anim->set_bool(Skip, true);
  if (SceneObject* spawn = engine().scene()->find("PlayerSpawn")) thisTransform->set_position(spawn->transform().position());
}

void PlayerRelativeControl::on_update() {
  if (!Anim || !character) return;
  // Leaving before the countdown keeps `time` and `hTime` from running out during a pause.
  if (paused()) return;
  const float dt = engine().time().delta_time;
  FighterContract::keep_on_fight_line(*thisTransform);
  if (time > 0.0f) time -= dt;
  if (hTime > 0.0f) hTime -= dt;

  Vec3 movement(0.0f);
  if (!Die) {
    FighterContract::arm_limbs(*Anim, limbs());
    PowerBar* bar = powerBar.get();
    // The special spends the meter once: after the reset this test fails until the meter passes
    // 0.9 again.
    if (bar && in_state(SpecialState) && bar->P1_power_hit > 0.9f) {
      if (TouchButton* c = combo.get()) c->tap_count = 0;
      bar->P1_power_hit = 0.0f;
    }
    // The push ignores `time`. Writing Idle here replaces the reaction code while the reaction
    // state is still playing.
    if (in_tag(HitTag)) {
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, -1.0f)) * kHitPush;
      hit_pushed();
    } else if (!(time > 0.0f)) {
      input_dispatch(movement);
    }
    FighterContract::fit_capsule(*Anim, *character, stand_height_, stand_center_y_);
  }
  motion(movement);
  end_of_round();
}

bool PlayerRelativeControl::paused() {
  PowerBar* bar = powerBar.get();
  if (!bar || !bar->pause_bool) return false;
  // Fingers on the pause screen land on the fight buttons under it: those taps never reach the
  // fighter, neither now nor in the tap window still open when play resumes. Keys do nothing either.
  for (const Ref<TouchButton>* b : {&Up, &Down, &Left, &Right, &punch, &kick, &combo, &Block})
    if (TouchButton* button = b->get()) button->tap_count = 0;
  return true;
}

void PlayerRelativeControl::hit_pushed() { FighterContract::set_move(*Anim, object(), PlayerMove::Idle); }

void PlayerRelativeControl::attack(int code, bool sound, bool state_test) {
  FighterContract::set_move(*Anim, object(), code);
  FighterContract::tag_limbs(limbs(), FighterSide::player, code);
  // A held button comes here every frame, so `state_test` drops the sound while an attack state
  // plays. Without it only the gate's quiet-source test limits repeats.
  if (sound && !(state_test && in_tag(AttackTag)))
    FighterContract::play_gated(engine(), audio_, FighterContract::clip_at(action_clip, 1));
}

// The first match wins, so pairs stand before single buttons: kick with left gives BackKick (16),
// but would give Kick (8) if the plain kick were tested first. Blocks go ahead of attacks, and
// attacks ahead of walking.
void PlayerRelativeControl::input_dispatch(Vec3& movement) {
  const Input& in = engine().input();
  const bool block = pressed(Block), down = pressed(Down), left = pressed(Left), right = pressed(Right);
  const bool up = pressed(Up), fist = pressed(punch), foot = pressed(kick), chain = pressed(combo);
  // Keys reach only the plain moves; the combinations belong to the buttons.
  if (block && down) return FighterContract::set_move(*Anim, object(), PlayerMove::LowBlock);
  if (block && left) return FighterContract::set_move(*Anim, object(), PlayerMove::BackBlock);
  if (block || in.key_held(Key::H)) return FighterContract::set_move(*Anim, object(), PlayerMove::Block);
  if (foot && left) return attack(PlayerMove::BackKick, true, true);
  if (foot && up) return attack(PlayerMove::ForwardKick, true, true);
  if (foot && right) return attack(PlayerMove::StepKick, true, true);
  if (foot || in.key_held(Key::J)) return attack(PlayerMove::Kick, true, true);
  if (fist && down) return attack(PlayerMove::DownPunch, true, true);
  if (fist && right) return attack(PlayerMove::ForwardPunch, false, false);
  if (fist && left) return attack(PlayerMove::Punch, true, true);
  if (fist || in.key_held(Key::K)) return attack(PlayerMove::Punch, true, true);
  if (chain || in.key_held(Key::L)) return attack(PlayerMove::Combo, true, false);
  if (right || in.key_held(Key::D)) {
    // `GetDistancce` gives 0 when its ray finds nothing; with a `max_distance` of 2 the test 0 > 2
    // fails, and the walk plays without moving.
    float room = GetDistancce(enemy.get());
    if (in_state(WalkState) && room > max_distance)
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, 1.0f)) * forwardSpeed;
    return FighterContract::set_move_if_differs(*Anim, object(), PlayerMove::Walk);
  }
  if (left || in.key_held(Key::A)) {
    if (in_state(WalkBackwardState))
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, -1.0f)) * backwardSpeed;
    return FighterContract::set_move_if_differs(*Anim, object(), PlayerMove::WalkBackward);
  }
  // Once the Jump state plays, a button still counted as pressed no longer matches, and control
  // falls through to Crouch or Idle. A held W keeps writing Jump.
  if ((up && !in_state(JumpState)) || in.key_held(Key::W)) {
    // The jump leaves the floor: the jump-forward routine launches it, once for each jump.
    if (!jump_pending_ && character->is_grounded() && !in_state(JumpState)) {
      jump_pending_ = true;
      start_routine(JumpForward());
    }
    return FighterContract::set_move_if_differs(*Anim, object(), PlayerMove::Jump);
  }
  if (down || in.key_held(Key::S)) return FighterContract::set_move_if_differs(*Anim, object(), PlayerMove::Crouch);
  FighterContract::set_move_if_differs(*Anim, object(), PlayerMove::Idle);
}

void PlayerRelativeControl::motion(Vec3 movement) {
  FighterContract::fall_and_move(engine(), *character, velocity, movement, in_state(CrouchState), DownSpeed,
                                 inAirMultiplier);
  // Cleared after the move, so a launch speed set by `JumpForward` reaches the mover first. Facing
  // waits for the ground, so the fighter does not turn in mid-air.
  if (character->is_grounded()) {
    velocity = Vec3(0.0f);
    if (SceneObject* other = enemy.get()) FighterContract::face(*thisTransform, *other);
  }
}

void PlayerRelativeControl::decide(bool won) {
  Die = true;
  // Qualified, because plain `Die` here is the bool member, not the parameter's name.
  Anim->set_bool(won ? winner_bool() : FighterNames::Die, true);
  if (PowerBar* bar = powerBar.get()) start_routine(won ? bar->uWin() : bar->uLose());
}

void PlayerRelativeControl::end_of_round() {
  if (PowerBar* bar = powerBar.get()) {
    RoundEnd r = FighterContract::round_end(FighterSide::player, bar->P1_power, bar->P2_power, bar->Time_Over);
    // Idle is forced every frame from here on, over any code written earlier in the frame; the
    // `Die` test lets `decide` run once.
    if (r.decided) {
      if (!Die) decide(r.won);
      FighterContract::set_move_if_differs(*Anim, object(), PlayerMove::Idle);
    }
  }
  // Ends the pulse that `on_trigger_enter` raised since the last pass.
  if (Anim->get_bool(Cancel)) Anim->set_bool(Cancel, false);
}

void PlayerRelativeControl::spawn(const AssetRef<ObjectTemplate>& effect, Vec3 where) {
  if (effect) (void)engine().scene()->instantiate(*effect, where, quat_identity());
}

void PlayerRelativeControl::on_trigger_enter(const Contact& contact) {
  if (!Anim || !contact.other_object) return;
  const LayerState state = Anim->current_state(0);
  const std::string tag = contact.other_object->tag();
  const Vec3 where = contact.other_object->transform().position();
  const bool strike = FighterContract::has_prefix(tag, OpponentPrefix);
  Trace& trace = engine().trace();
  // Tested first, so a blocked strike costs no power and leaves `hTime` alone, yet still closes
  // input for `Timer`.
  if (state.is_tag(BlockTag) && strike) {
    time = Timer;
    spawn(Block_Effect, where);
    FighterContract::play_gated(engine(), audio_, FighterContract::clip_at(sound_clip, 2), heeds_menu_sound_switch());
    trace.emit("block", {{"target", object().path()}, {"tag", tag}});
    return;
  }
  // "Enemy" begins with "En", not "E_", so it is no strike and only raises the cancel flag.
  if (!strike || hTime > 0.0f || Die) {
    if (tag == EnemyTag) Anim->set_bool(Cancel, true);
    return;
  }
  time = Timer;
  // Both hands or both feet can carry the same tag. The second contact within `Hit_Time` is
  // refused above, so one blow counts once.
  hTime = Hit_Time;
  PowerBar* bar = powerBar.get();
  auto damage = [bar](float d) {
    if (bar) bar->SetPower_p1(d);
  };
  FighterContract::take_strike({*Anim, object(), damage, Hit_Effect, audio_, sound_clip, heeds_menu_sound_switch()},
                               tag, OpponentPrefix, where);
  if (bar) bar->SetHitPower_p2(kMeterStep);
}

float PlayerRelativeControl::GetDistancce(SceneObject* obj) {
  if (!obj) return 0.0f;
  const float own = thisTransform->local_position().x;
  const Vec3 direction = own >= obj->transform().local_position().x ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
  const Vec3 origin = thisTransform->position() + Vec3(0.0f, kProbeRise, 0.0f);
  PhysicsWorld* world = PhysicsWorld::of(engine());
  if (!world) return 0.0f;
  world->draw_debug_ray(origin, direction, kProbeLength);
  auto hit = world->raycast(origin, direction, kProbeLength);
  return hit ? hit->distance : 0.0f;
}

// Launches half a second after the jump is chosen, and only if the fighter still stands on the
// ground. A `jumpSpeed` of 10 gives 10 upward and 4 sideways, toward the enemy's side.
Routine PlayerRelativeControl::JumpForward() {
  if (Anim) FighterContract::set_move(*Anim, object(), PlayerMove::Jump);
  co_await wait_seconds(0.5);
  if (character && character->is_grounded() && enemy) {
    velocity = character->velocity();
    velocity.x = thisTransform->position().x >= enemy->transform().position().x ? jumpSpeed / -2.5f : jumpSpeed / 2.5f;
    velocity.z = 0.0f;
    velocity.y = jumpSpeed;
  }
  // The flag stays up one frame past the launch, so that `input_dispatch` cannot start a second
  // jump before the fighter has left the floor. It drops even when no launch took place, which
  // allows another try.
  co_await next_frame();
  jump_pending_ = false;
}

void PlayerRelativeControl::OnEndGame() {
  if (TouchJoystick* j = moveJoystick.get()) j->disable();
  if (TouchJoystick* j = rotateJoystick.get()) j->disable();
  set_enabled(false);
}

// Stands apart from `on_update`, whose early returns would hide state changes during a pause.
void PlayerRelativeControl::on_late_update() {
  if (Anim) FighterContract::trace_state(*Anim, object(), traced_state_);
}

}  // namespace kl
