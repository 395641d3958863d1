/*
 * Moves its own object after `target` each late update. The position is read once, each axis gets
 * its own rule (eased x, fixed z, eased y), and x is clamped before the single write back.
 */
#include "fight/SmoothFollow.hpp"

#include <algorithm>

#include "platform/core.hpp"

namespace kl {

namespace {
constexpr float kLead = 10.0f;  // how far toward the opponent's side the camera keeps

// The clamp stops overshoot on a long frame: damping 2 with dt 0.6 gives 1.2, held to 1, so the
// result lands exactly on b.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void SmoothFollow::reflect(TypeBuilder<SmoothFollow>& t) {
  t.field("target", &SmoothFollow::target)
      .field("Opponent", &SmoothFollow::Opponent)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("Camposition", &SmoothFollow::Camposition)
      .field("Max_Right", &SmoothFollow::Max_Right)
      .field("Max_Left", &SmoothFollow::Max_Left);
}

void SmoothFollow::on_late_update() {
  Transform* t = target.get();
  if (!t) return;
  const float dt = engine().time().delta_time;
  Vec3 cam = transform().position();
  const Vec3 at = t->position();
  const float h = lerp(cam.y, at.y + height, heightDamping * dt);
  // With no opponent both x values are equal, the strict test below fails, and the camera aims ten
  // units toward lower x.
  const float opponent_x = Opponent ? Opponent->position().x : at.x;
  const float aim = at.x < opponent_x ? at.x + kLead : at.x - kLead;
  cam.x = lerp(cam.x, aim, dt);
  cam.z = static_cast<float>(Camposition);
  cam.y = h;
  if (cam.x > Max_Right)
    cam.x = Max_Right;
  else if (cam.x < Max_Left)
    cam.x = Max_Left;
  transform().set_position(cam);
}

}  // namespace kl
