/*
 * Draws the two fighters' colliders, distance probes and move codes while `shown` is set.
 * `on_update` flips that flag on F1 and outlines each collider found under either fighter,
 * `on_late_update` adds the physics world's own debug lines, and `on_gui` prints each Animator's
 * code and state. It only reads the fighters and the world, so it changes nothing in the fight.
 */
#include "fight/FightDebugView.hpp"

#include <cmath>
#include <string>

#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl {

namespace {
constexpr int kSegments = 16;
const Vec4 kArmed(1.0f, 0.2f, 0.2f, 1.0f);
const Vec4 kLimb(0.6f, 0.6f, 0.6f, 1.0f);
const Vec4 kBody(0.3f, 0.7f, 1.0f, 1.0f);
const Vec4 kGuard(1.0f, 0.8f, 0.2f, 1.0f);

// Counts `root` itself as under `root`. A null `root` matches nothing, because the loop ends
// before `o` becomes null, so an unset fighter adds no shapes.
bool under(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

void FightDebugView::reflect(TypeBuilder<FightDebugView>& t) {
  t.field("player", &FightDebugView::player).field("opponent", &FightDebugView::opponent).field("shown", &FightDebugView::shown);
}

// Circles in the screen's plane (x-y): the camera looks along z.
void FightDebugView::draw_shape(const WorldShape& s, Vec4 color) const {
  if (!s.is_rounded()) return;
  for (const Vec3& c : {s.a, s.b}) {
    for (int i = 0; i < kSegments; ++i) {
      // Segment 4 of 16 starts at a quarter turn, straight above the centre; segment 15 ends at
      // the full turn and closes the circle.
      float a0 = 6.2831853f * static_cast<float>(i) / kSegments, a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
      Vec3 p0 = c + s.radius * Vec3(std::cos(a0), std::sin(a0), 0.0f);
      Vec3 p1 = c + s.radius * Vec3(std::cos(a1), std::sin(a1), 0.0f);
      debug_line(engine(), p0, p1, color);
    }
  }
  // With both ends at one point the circles coincide and need no sides. Otherwise two lines join
  // their left and right edges.
  if (s.a != s.b) {
    for (float side : {-1.0f, 1.0f}) {
      Vec3 off(side * s.radius, 0.0f, 0.0f);
      debug_line(engine(), s.a + off, s.b + off, color);
    }
  }
}

void FightDebugView::on_update() {
  // The window runner shows the debug lines on the same key.
  if (engine().input().key_down(Key::F1)) shown = !shown;
  if (!shown) return;
  PhysicsWorld* world = PhysicsWorld::of(engine());
  if (!world) return;
  const SceneObject* fighters[] = {player ? &player->object() : nullptr, opponent ? &opponent->object() : nullptr};
  for (const DebugCollider& d : world->debug_colliders()) {
    const SceneObject* o = &d.collider->object();
    if (!under(o, fighters[0]) && !under(o, fighters[1])) continue;
    // Order matters: a trigger tagged "Enemy" gets the guard colour whether or not it is enabled.
    if (!d.trigger)
      draw_shape(d.shape, kBody);
    else if (o->tag() == "Enemy")
      draw_shape(d.shape, kGuard);
    else
      draw_shape(d.shape, d.enabled ? kArmed : kLimb);
  }
}

void FightDebugView::on_late_update() {
  if (!shown) return;
  // The distance probes the fighters cast this frame.
  if (PhysicsWorld* world = PhysicsWorld::of(engine()))
    for (const auto& l : world->debug_lines()) debug_line(engine(), l.from, l.to, l.color);
}

void FightDebugView::on_gui() {
  if (!shown) return;
  Gui& g = Gui::of(engine());
  // Gives "player: -" without an Animator, else for example "player: AnimNum 9  Base Layer.Walk".
  auto line = [](const char* who, Animator* a) {
    if (!a) return std::string(who) + ": -";
    return std::string(who) + ": AnimNum " + std::to_string(a->get_int("AnimNum")) + "  " + a->current_state(0).full_name();
  };
  g.box(Rect(390, 150, 500, 60), GuiContent(""));
  g.label(Rect(400, 155, 480, 25), GuiContent(line("player", player ? player->Anim : nullptr)));
  g.label(Rect(400, 180, 480, 25), GuiContent(line("opponent", opponent ? opponent->Anim : nullptr)));
}

}  // namespace kl
