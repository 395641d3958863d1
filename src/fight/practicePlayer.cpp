/*
 * Turns the practice buttons into move codes for the animator and steps the tutorial along. Start
 * looks up the mover and animator, dresses the costume and goes to the spawn point. Each update
 * then pins the object, runs the timers, lets a hit reaction or the button table choose code and
 * movement, and hands that movement to the shared fall-and-move step. The button table reports
 * back through `advance`, which compares the move's step with the overlay's `index`.
 */
#include "fight/practicePlayer.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

namespace {
using namespace FighterNames;
constexpr float kHitPush = 2.0f;  // units per second while a hit reaction plays
constexpr float kComboFull = 0.9f;


// The costume's renderer: on the object itself, else on the first descendant that has one.
MeshRenderer* renderer_of(SceneObject& o) {
  // Depth first: a child's whole subtree is searched before its next sibling, and null comes back
  // only when no descendant has a renderer.
  if (auto* r = o.get_component<MeshRenderer>()) return r;
  for (SceneObject* child : o.children())
    if (MeshRenderer* r = renderer_of(*child)) return r;
  return nullptr;
}
}  // namespace

void practicePlayer::reflect(TypeBuilder<practicePlayer>& t) {
  t.field("moveJoystick", &practicePlayer::moveJoystick)
      .field("rotateJoystick", &practicePlayer::rotateJoystick)
      .field("forwardSpeed", &practicePlayer::forwardSpeed)
      .field("backwardSpeed", &practicePlayer::backwardSpeed)
      .field("DownSpeed", &practicePlayer::DownSpeed)
      .field("inAirMultiplier", &practicePlayer::inAirMultiplier)
      .field("velocity", &practicePlayer::velocity)
      .field("Bot", &practicePlayer::Bot)
      .field("time", &practicePlayer::time)
      .field("hTime", &practicePlayer::hTime)
      .field("Up", &practicePlayer::Up)
      .field("Down", &practicePlayer::Down)
      .field("Left", &practicePlayer::Left)
      .field("Right", &practicePlayer::Right)
      .field("punch", &practicePlayer::punch)
      .field("kick", &practicePlayer::kick)
      .field("combo", &practicePlayer::combo)
      .field("Block", &practicePlayer::Block)
      .field("max_distance", &practicePlayer::max_distance)
      .field("powerBar", &practicePlayer::powerBar)
      .field("Die", &practicePlayer::Die)
      .field("Color_", &practicePlayer::Color_)
      .field("Bot_Color", &practicePlayer::Bot_Color)
      .field("guide", &practicePlayer::guide);
  t.operation("OnEndGame", &practicePlayer::OnEndGame);
}

bool practicePlayer::pressed(const Ref<TouchButton>& button) const { return FighterContract::pressed(button); }
bool practicePlayer::in_state(const char* full_name) const { return FighterContract::in_state(Anim, full_name); }
bool practicePlayer::in_tag(const char* tag) const { return FighterContract::in_tag(Anim, tag); }

// The index is checked before the renderer is looked for, and either failure is logged and returns
// false with the costume untouched. An empty list refuses even index 0, the default that start
// reads from the store.
bool practicePlayer::dress(Engine& engine, SceneObject& costume, const std::vector<AssetRef<Texture>>& colours,
                           int index) {
  // A stored colour from an older or foreign save must not read past the list.
  if (index < 0 || static_cast<std::size_t>(index) >= colours.size()) {
    engine.log().warning("practicePlayer: BotColor " + std::to_string(index) + " has no costume texture (" +
                         std::to_string(colours.size()) + " known); " + costume.path() + " keeps its own");
    return false;
  }
  MeshRenderer* r = renderer_of(costume);
  if (!r) {
    engine.log().warning("practicePlayer: " + costume.path() + " has no MeshRenderer to dress");
    return false;
  }
  r->set_texture(colours[static_cast<std::size_t>(index)]);
  return true;
}

void practicePlayer::on_start() {
  thisTransform = &transform();
  character = object().get_component<CapsuleMover>();
  if (SceneObject* bot = Bot.get()) Anim = dynamic_cast<Animator*>(bot->get_component(Animator::kTypeName));
  if (Anim) Anim->set_bool(Skip, true);
  if (SceneObject* costume = Bot_Color.get())
    dress(engine(), *costume, Color_, engine().prefs().get_int(keys::BotColor, 0));
  // Only the height of the spawn point lasts: the update below sets local x and z back to 0.
  if (SceneObject* spawn = engine().scene()->find("PlayerSpawn")) thisTransform->set_position(spawn->transform().position());
}

void practicePlayer::on_update() {
  // This guard covers the whole update: the row helpers further down dereference `Anim` without a
  // test of their own.
  if (!Anim || !character) return;
  const float dt = engine().time().delta_time;
  // Pinned to its spot: only the height may change.
  Vec3 local = thisTransform->local_position();
  // A fall past -1 is put back to 0, while heights from -1 up are left alone so that jumps and
  // landings can play out.
  if (local.y < -1.0f) local.y = 0.0f;
  if (local.z != 0.0f) local.z = 0.0f;
  if (local.x != 0.0f) local.x = 0.0f;
  thisTransform->set_local_position(local);
  if (time > 0.0f) time -= dt;
  if (hTime > 0.0f) hTime -= dt;

  Vec3 movement(0.0f);
  if (!Die) {
    PowerBar* bar = powerBar.get();
    if (bar && in_state(SpecialState) && bar->P1_power_hit > kComboFull)
      if (TouchButton* c = combo.get()) c->tap_count = 0;
    // A hit reaction comes before the buttons: it pushes along the object's own backward axis and
    // asks for Idle, so no button is read and no hint advances while it plays.
    if (in_tag(HitTag)) {
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, -1.0f)) * kHitPush;
      FighterContract::set_move(*Anim, object(), PlayerMove::Idle);
    } else if (!(time > 0.0f)) {
      practice_dispatch(movement);
    }
  }

  // Runs even when `Die` is set or `time` blocks the buttons, with zero movement then, so falling
  // goes on in those cases too.
  FighterContract::fall_and_move(engine(), *character, velocity, movement, in_state(CrouchState), DownSpeed,
                                 inAirMultiplier);
  // Cleared last, so the flag still stands while the states are read and the move code is chosen
  // above.
  if (Anim->get_bool(Cancel)) Anim->set_bool(Cancel, false);
}

// Only an exact match counts, so a move done early or repeated later skips nothing. At index 2 a
// plain block makes it 3; blocking again leaves it at 3.
void practicePlayer::advance(int step) {
  TutorialProgress* g = guide.get();
  if (g && g->index == step) next_hint(*g);
}

void practicePlayer::next_hint(TutorialProgress& g) {
  ++g.index;
  engine().trace().emit("tutorial", {{"object", object().path()}, {"index", g.index}});
}

// Sends the code on each update the buttons are held, even if it is already set; `row_if_differs`
// is the variant for moves that must not be sent again.
void practicePlayer::row(int code, int step) {
  FighterContract::set_move(*Anim, object(), code);
  advance(step);
}

// A hint whose code is already set waits until the code changes and comes back. Holding left at
// index 5 sends WalkBackward once and makes the index 6; holding on returns at the first line.
void practicePlayer::row_if_differs(int code, int step) {
  if (Anim->get_int(AnimNum) == code) return;
  FighterContract::set_move(*Anim, object(), code);
  advance(step);
}

// The first matching row wins, so order is priority: block, kick, punch, combo, then walking,
// jump, crouch and idle. Rows with two buttons must stay above the plain row of the same button,
// or kick with left would end as a plain Kick and hint 8 could not be met.
void practicePlayer::practice_dispatch(Vec3& movement) {
  // Far below the hint steps 0 to 12, for moves that no hint asks for.
  constexpr int kNoStep = -1000;
  const bool block = pressed(Block), down = pressed(Down), left = pressed(Left), right = pressed(Right);
  const bool up = pressed(Up), fist = pressed(punch), foot = pressed(kick), chain = pressed(combo);
  if (block && down) return row(PlayerMove::LowBlock, kNoStep);
  if (block && left) return row(PlayerMove::BackBlock, kNoStep);
  if (block) return row(PlayerMove::Block, 2);
  if (foot && left) return row(PlayerMove::BackKick, 8);
  if (foot && up) return row(PlayerMove::ForwardKick, 9);
  if (foot && right) return row(PlayerMove::StepKick, 7);
  if (foot) {
    // The first hint: any count below 1 counts as its step.
    FighterContract::set_move(*Anim, object(), PlayerMove::Kick);
    if (TutorialProgress* g = guide.get(); g && g->index < 1) next_hint(*g);
    return;
  }
  if (fist && down) return row(PlayerMove::DownPunch, 11);
  if (fist && right) return row(PlayerMove::ForwardPunch, 10);
  if (fist) return row(PlayerMove::Punch, 1);
  if (chain) return row(PlayerMove::Combo, 12);
  if (right) {
    // The code is sent at once, but movement waits until the animator has reached the walk state.
    // Forward movement also needs `max_distance` below 0, so its default of 0 gives none.
    if (in_state(WalkState) && max_distance < 0.0f)
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, 1.0f)) * forwardSpeed;
    return row_if_differs(PlayerMove::Walk, 6);
  }
  if (left) {
    if (in_state(WalkBackwardState))
      movement = thisTransform->transform_direction(Vec3(0.0f, 0.0f, -1.0f)) * backwardSpeed;
    return row_if_differs(PlayerMove::WalkBackward, 5);
  }
  // Once the jump state plays, a held up button falls through to crouch or idle, so the code
  // leaves Jump. If up is still held when that state ends, Jump is sent again.
  if (up && !in_state(JumpState)) return row_if_differs(PlayerMove::Jump, 3);
  if (down) return row_if_differs(PlayerMove::Crouch, 4);
  row_if_differs(PlayerMove::Idle, kNoStep);
}

void practicePlayer::OnEndGame() {
  if (TouchJoystick* j = moveJoystick.get()) j->disable();
  if (TouchJoystick* j = rotateJoystick.get()) j->disable();
  set_enabled(false);
}

}  // namespace kl
