/*
 * Feeds an animator from input and moves the fighter by what the animator holds. Physics steps
 * copy axes and buttons into parameters, and on_animator_move reads "Speed" and "Direction" back
 * to translate the transform. Since steps and frames do not match one to one, on_update uses a
 * step counter to find frames without a step and keeps their presses in pending_. Without an
 * Animator, found in on_start, the handlers change nothing on the fighter.
 */
#include "showcase/PlayerControlScript.hpp"

#include <cmath>

#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/input.hpp"

namespace kl {

namespace {

struct ButtonParameter {
  const char* button;
  const char* parameter;
};
// An entry's position is also its index in pending_. Both arrays take their size from
// kButtonCount, so a new pair needs a higher count.
constexpr std::array<ButtonParameter, PlayerControlScript::kButtonCount> kButtons = {{
    {"Fire1", "Punching"}, {"Fire2", "Kicking"}, {"Block", "Blocking"}, {"GetHit", "GetHitting"}, {"Die", "Dying"},
    {"Submission", "Submission"}, {"R", "Clinch"}, {"C", "Celebrate"}, {"V", "Dodge"},
}};

struct Slider {
  const char* parameter;
  Rect rect;
  float maximum;
};
// The maximum is the highest variant number: 3 lets "RandomPunch" take 0, 1, 2 or 3.
const std::array<Slider, 7> kSliders = {{
    {"RandomPunch", Rect(280, 540, 100, 50), 3},
    {"RandomKick", Rect(400, 540, 100, 100), 4},
    {"RandomBlock", Rect(200, 540, 70, 50), 2},
    {"RandomGetHit", Rect(100, 540, 80, 50), 5},
    {"RandomDie", Rect(20, 540, 70, 50), 2},
    {"RandomIdle", Rect(530, 540, 20, 40), 1},
    {"RandomDodge", Rect(570, 540, 70, 40), 2},
}};

}  // namespace

void PlayerControlScript::reflect(TypeBuilder<PlayerControlScript>& t) {
  t.field("meshMoveSpeed", &PlayerControlScript::meshMoveSpeed).field("animSpeed", &PlayerControlScript::animSpeed);
}

void PlayerControlScript::on_start() {
  anim = object().get_component<Animator>();
  // Only a two-layer animator gets its second layer at full weight; with other layer counts the
  // weights stay untouched.
  if (anim && anim->layer_count() == 2) anim->set_layer_weight(1, 1.0f);
}

void PlayerControlScript::on_physics_step() {
  // Counted before the null test, and reset by on_update, so it holds the steps run since the last
  // update.
  ++steps_this_frame_;
  if (!anim) return;
  InputBindings& input = InputBindings::of(engine());
  const float h = input.get_axis("Horizontal");
  const float v = input.get_axis("Vertical");
  anim->set_float("Speed", v);
  anim->set_float("Direction", h);
  anim->speed = animSpeed;
  meshMoveSpeed = v > 0.0f ? 3.0f : 2.0f;
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const bool down = input.get_button_down(kButtons[i].button) || pending_[i];
    // Cleared as soon as it is read, so a kept press is used by one step only.
    pending_[i] = false;
    anim->set_bool(kButtons[i].parameter, down);
  }
}

void PlayerControlScript::on_update() {
  const bool stepped = steps_this_frame_ > 0;
  steps_this_frame_ = 0;
  if (!anim || stepped) return;
  // No physics step ran in this frame: keep this frame's presses for the next step, and lower what
  // an earlier frame raised before the animation reads it again.
  InputBindings& input = InputBindings::of(engine());
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    if (input.get_button_down(kButtons[i].button)) pending_[i] = true;
    if (anim->get_bool(kButtons[i].parameter)) anim->set_bool(kButtons[i].parameter, false);
  }
}

void PlayerControlScript::on_gui() {
  if (!anim) return;
  Gui& gui = Gui::of(engine());
  for (const Slider& s : kSliders) {
    const float shown = anim->get_float(s.parameter);
    const float value = gui.horizontal_slider(s.rect, shown, 0.0f, s.maximum);
    // Rounding up snaps the slider to whole variants: 1.2 is stored as 2 and shown as 2 in the
    // next pass, while 0 stays 0.
    anim->set_float(s.parameter, std::ceil(value));
  }
}

void PlayerControlScript::on_animator_move(Animator& animator) {
  (void)animator;
  if (!anim) return;
  const float dt = engine().time().delta_time;
  const float direction = anim->get_float("Direction");
  Transform& t = transform();
  // Sideways input replaces forward motion. With Direction 0.5, Speed 1, meshMoveSpeed 3 and a
  // frame of 0.02 seconds, the fighter moves 0.03 to its right and not forward.
  if (direction != 0.0f)
    t.translate(t.right() * (direction * meshMoveSpeed * dt), true);
  else
    t.translate(t.forward() * (anim->get_float("Speed") * meshMoveSpeed * dt), true);
}

}  // namespace kl
