/*
 * Drives the computer fighter. on_update() counts down the timers and checks for the round's end;
 * when no hit, jump or attack is playing, AI() turns the distance to the player into intent flags
 * and move_dispatch() turns those into one move code. on_trigger_enter() takes the player's
 * strikes and sets the timers that hold off decisions and further hits. JumpForward() runs beside
 * the updates and writes velocity, which the next update spends.
 */
#include "fight/AI_Bot.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"

namespace kl {

namespace {
using namespace FighterNames;
constexpr float kMeterStep = 0.15f;  // the player's special meter, per accepted strike
constexpr float kProbeRise = 4.0f;
constexpr float kProbeLength = 100.0f;
constexpr float kAirborneHeight = 3.0f;  // above this the player is in the air

}  // namespace

void AI_Bot::reflect(TypeBuilder<AI_Bot>& t) {
  t.field("Timer", &AI_Bot::Timer)
      .field("time", &AI_Bot::time)
      .field("forwardSpeed", &AI_Bot::forwardSpeed)
      .field("backwardSpeed", &AI_Bot::backwardSpeed)
      .field("jumpSpeed", &AI_Bot::jumpSpeed)
      .field("DownSpeed", &AI_Bot::DownSpeed)
      .field("inAirMultiplier", &AI_Bot::inAirMultiplier)
      .field("velocity", &AI_Bot::velocity)
      .field("L_Hand", &AI_Bot::L_Hand)
      .field("R_Hand", &AI_Bot::R_Hand)
      .field("L_Foot", &AI_Bot::L_Foot)
      .field("R_Foot", &AI_Bot::R_Foot)
      .field("Up", &AI_Bot::Up)
      .field("Left", &AI_Bot::Left)
      .field("Right", &AI_Bot::Right)
      .field("punch", &AI_Bot::punch)
      .field("Simple_punch", &AI_Bot::Simple_punch)
      .field("Down_punch", &AI_Bot::Down_punch)
      .field("Forward_punch", &AI_Bot::Forward_punch)
      .field("kick", &AI_Bot::kick)
      .field("Forward_kick", &AI_Bot::Forward_kick)
      .field("Back_kick", &AI_Bot::Back_kick)
      .field("combo", &AI_Bot::combo)
      .field("AttackTime", &AI_Bot::AttackTime)
      .field("aTime", &AI_Bot::aTime)
      .field("Hit_Time", &AI_Bot::Hit_Time)
      .field("hTime", &AI_Bot::hTime)
      .field("player", &AI_Bot::player)
      .field("r", &AI_Bot::r)
      .field("back_Time", &AI_Bot::back_Time)
      .field("bTime", &AI_Bot::bTime)
      .field("hit_Distance", &AI_Bot::hit_Distance)
      .field("min_Distance", &AI_Bot::min_Distance)
      .field("powerBar", &AI_Bot::powerBar)
      .field("Die", &AI_Bot::Die)
      .field("smoke", &AI_Bot::smoke)
      .field("sound_clip", &AI_Bot::sound_clip)
      .field("action_clip", &AI_Bot::action_clip)
      .field("Hit_Effect", &AI_Bot::Hit_Effect);
}

bool AI_Bot::in_state(const char* full_name) const { return FighterContract::in_state(Anim, full_name); }
bool AI_Bot::in_tag(const char* tag) const { return FighterContract::in_tag(Anim, tag); }

void AI_Bot::on_start() {
  // The model may sit on a child of its own (a mirrored one), away from the mover.
  Anim = object().get_component<Animator>();
  if (!Anim) Anim = object().get_component_in_children<Animator>();
  thisTransform = &transform();
  character = object().get_component<CapsuleMover>();
  audio_ = object().get_component<AudioSource>();
  if (character) {
    stand_height_ = character->height;
    stand_center_y_ = character->center.y;
  }
  if (Anim) Anim->set_bool(Skip, true);
  for (const Ref<SceneObject>* limb : {&L_Hand, &R_Hand, &L_Foot, &R_Foot})
    if (SceneObject* o = limb->get())
      if (Collider* c = o->get_component<Collider>()) c->set_enabled(true);
  // The stored attack delay replaces whatever the field held.
  AttackTime = engine().prefs().get_float(keys::AttackTime, keys::AttackTimeDefault);
}

// Left keeps its value, so it can still be 1 when the bot turns to walking in; move_dispatch()
// tests Right first, so walking in wins.
void AI_Bot::ResetAttack() {
  Up = Right = punch = Simple_punch = Down_punch = Forward_punch = kick = Forward_kick = Back_kick = combo = 0;
}

void AI_Bot::on_update() {
  if (!Anim || !character) return;
  const float dt = engine().time().delta_time;
  FighterContract::keep_on_fight_line(*thisTransform);
  if (hTime > 0.0f) hTime -= dt;

  PowerBar* bar = powerBar.get();
  if (bar) {
    RoundEnd end = FighterContract::round_end(FighterSide::opponent, bar->P1_power, bar->P2_power, bar->Time_Over);
    if (end.decided) {
      // The bool means that the round is over for this fighter, won or lost. The animator's win or
      // die flag is set once, while the idle code is checked in every later frame.
      if (!Die) {
        Die = true;
        Anim->set_bool(end.won ? Win : FighterNames::Die, true);
      }
      FighterContract::set_move_if_differs(*Anim, object(), OpponentMove::Idle);
    }
    if (bar->Time_Over && bar->P1_power > 1.0f - bar->P2_power)
      if (SceneObject* s = smoke.get(); s && !s->active_self()) s->set_active(true);
  }

  Vec3 movement(0.0f);
  if (!Die) {
    FighterContract::arm_limbs(*Anim, limbs());
    if (time > 0.0f) time -= dt;
    // Refills the meter once the special is playing. Left empty, it would make move_dispatch() ask
    // for the special again at the next decision.
    if (bar && in_state(SpecialState) && !(bar->P2_power_hit > 0.0f)) bar->P2_power_hit = 1.0f;
    if (aTime > 0.0f) aTime -= dt;
    // While a hit, jump or attack plays, the move code goes back to idle and nothing is decided.
    // After that, time must also have run out: with Timer at 0.5 a struck bot makes no decision
    // for at least 0.5 s.
    if (in_tag(HitTag) || in_state(JumpState) || in_tag(AttackTag)) {
      FighterContract::set_move(*Anim, object(), OpponentMove::Idle);
    } else if (!(time > 0.0f)) {
      ResetAttack();
      AI();
      move_dispatch(movement);
    }
    FighterContract::fit_capsule(*Anim, *character, stand_height_, stand_center_y_);
  }

  FighterContract::fall_and_move(engine(), *character, velocity, movement, in_state(CrouchState), DownSpeed,
                                 inAirMultiplier);
  // Velocity is cleared only after the move, so a launch that JumpForward() set on the ground is
  // used once before this wipes it.
  if (character->is_grounded()) {
    velocity = Vec3(0.0f);
    if (SceneObject* p = player.get()) FighterContract::face(*thisTransform, *p);
  }
}

void AI_Bot::AI() {
  SceneObject* p = player.get();
  if (!p) return;
  const Vec3 me = thisTransform->position();
  const Vec3 direction = me.x <= p->transform().position().x ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
  const Vec3 origin = me + Vec3(0.0f, kProbeRise, 0.0f);
  // If the probe meets nothing, the distance stays 0. With a hit_Distance of 0 or more that never
  // means walking in, but attacking or backing off.
  float distance = 0.0f;
  if (PhysicsWorld* world = PhysicsWorld::of(engine())) {
    world->draw_debug_ray(origin, direction, kProbeLength);
    if (auto hit = world->raycast(origin, direction, kProbeLength)) distance = hit->distance;
  }
  ResetAttack();
  // With hit_Distance 3 and min_Distance 1, a distance of 5 walks in, 3 or 2 attacks or waits, and
  // 0.5 backs off.
  if (distance > hit_Distance) {
    Right = 1;
    return;
  }
  if (distance >= min_Distance) {
    Left = 0;
    Right = 0;
    // Between attacks no flag is set, and move_dispatch() falls through to idle.
    if (!(aTime > 0.0f)) {
      aTime = AttackTime;
      Attack();
    }
    return;
  }
  engine().log().info("back");
  Right = 0;
  // Backing off has a budget: bTime adds up over separate retreats and is cleared by an attack
  // from this branch, not by one from range. With back_Time 1 the bot backs off for about 1 s in
  // all, then stands until aTime runs out and strikes.
  if (bTime < back_Time) {
    Left = 1;
    bTime += engine().time().delta_time;
  } else {
    Left = 0;
    if (!(aTime > 0.0f)) {
      Attack();
      bTime = 0.0f;
      aTime = AttackTime;
    }
  }
}

void AI_Bot::Attack() {
  // Drawn before the airborne test, so the random sequence advances even when the jump is already
  // certain.
  r = engine().random().range(1, 10);
  SceneObject* p = player.get();
  const bool airborne = p && p->transform().local_position().y > kAirborneHeight;
  engine().trace().emit("ai_draw", {{"object", object().path()}, {"r", r}, {"up", airborne}});
  if (airborne) {
    Up = 1;
    return;
  }
  // 4 and 8 both give the back kick, and 9 jumps although the player is on the ground. A draw
  // outside 1 to 9 gives the combo.
  switch (r) {
    case 1: kick = 1; break;
    case 2: Simple_punch = 1; break;
    case 3: punch = 1; break;
    case 4: Back_kick = 1; break;
    case 5: Down_punch = 1; break;
    case 6: Forward_punch = 1; break;
    case 7: Forward_kick = 1; break;
    case 8: Back_kick = 1; break;
    case 9: Up = 1; break;
    default: combo = 1; break;
  }
}

// The limbs are tagged with the same code as the move, so the side that is struck can read the
// strike from the tag, as on_trigger_enter() does with the player's. A negative sound plays
// nothing.
void AI_Bot::strike(int code, int sound) {
  FighterContract::set_move(*Anim, object(), code);
  FighterContract::tag_limbs(limbs(), FighterSide::opponent, code);
  if (sound >= 0) FighterContract::play_gated(engine(), audio_, FighterContract::clip_at(action_clip, sound));
}

// The first match wins, so the order is the priority: an empty meter starts the special ahead of
// every flag, even while aTime still runs. Movement stays zero except when walking.
void AI_Bot::move_dispatch(Vec3& movement) {
  PowerBar* bar = powerBar.get();
  if (bar && !(bar->P2_power_hit > 0.0f)) return strike(OpponentMove::Special, 1);
  if (Back_kick >= 1) return strike(OpponentMove::BackKick, 0);
  if (Forward_kick >= 1) return strike(OpponentMove::ForwardKick, 0);
  if (Forward_punch >= 1) return strike(OpponentMove::ForwardPunch, 0);
  if (Down_punch >= 1) return strike(OpponentMove::DownPunch, -1);
  if (kick >= 1) return strike(OpponentMove::Kick, 0);
  if (punch >= 1) return strike(OpponentMove::Punch, 0);
  if (combo >= 1) return strike(OpponentMove::Combo, 2);
  if (Simple_punch >= 1) return strike(OpponentMove::SimplePunch, -1);
  if (Right >= 1) {
    // The walk is asked for below, but the body moves only once the walk state is playing, so it
    // does not slide in another pose.
    if (in_state(WalkState)) movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, 1.0f)) * forwardSpeed;
    return FighterContract::set_move_if_differs(*Anim, object(), OpponentMove::Walk);
  }
  if (Left >= 1) {
    if (in_state(WalkBackwardState))
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, -1.0f)) * backwardSpeed;
    return FighterContract::set_move_if_differs(*Anim, object(), OpponentMove::WalkBackward);
  }
  if (Up >= 1) {
    // Our jump intent: the jump-forward routine, unless a jump is already asked for or playing.
    if (Anim->get_int(AnimNum) != OpponentMove::Jump && !in_state(JumpState)) start_routine(JumpForward());
    return;
  }
  FighterContract::set_move(*Anim, object(), OpponentMove::Idle);
}

void AI_Bot::on_trigger_enter(const Contact& contact) {
  if (!Anim || !contact.other_object) return;
  const std::string tag = contact.other_object->tag();
  if (!FighterContract::has_prefix(tag, PlayerPrefix)) return;
  // It cannot be hurt while it attacks.
  if (in_tag(AttackTag) || hTime > 0.0f || Die) return;
  // The stagger and the immunity run separately: with Timer 0.5 and Hit_Time 0.8, the stagger ends
  // 0.3 s before the bot can be hurt again.
  time = Timer;
  hTime = Hit_Time;
  PowerBar* bar = powerBar.get();
  auto damage = [bar](float d) {
    if (bar) bar->SetPower_p2(d);
  };
  const Vec3 where = contact.other_object->transform().position();
  FighterContract::take_strike({*Anim, object(), damage, Hit_Effect, audio_, sound_clip}, tag, PlayerPrefix, where);
  if (bar) bar->SetHitPower_p1(kMeterStep);
}

Routine AI_Bot::JumpForward() {
  if (Anim) FighterContract::set_move(*Anim, object(), OpponentMove::Jump);
  co_await wait_seconds(0.5);
  SceneObject* p = player.get();
  // Checked after the wait, since a hit may have broken off the jump by then. With jumpSpeed 8 the
  // launch is 3.2 sideways, toward the player, and 8 up.
  if (character && character->is_grounded() && in_state(JumpState) && p) {
    const float toward = thisTransform->position().x < p->transform().position().x ? 1.0f : -1.0f;
    velocity = Vec3(toward * jumpSpeed / 2.5f, jumpSpeed, 0.0f);
  }
}

void AI_Bot::on_late_update() {
  if (Anim) FighterContract::trace_state(*Anim, object(), traced_state_);
}

}  // namespace kl
