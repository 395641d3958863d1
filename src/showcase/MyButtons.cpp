/*
 * Draws four buttons and starts the matching clip routines, while a per-frame update applies the
 * collision switch. The two halves meet in col: the GUI pass sets it and on_update carries it out
 * on the scene objects and this object's body. The clips themselves run in MoveRoutines, the
 * attacker's on animationObject and the defender's on animationObject2.
 */
#include "showcase/MyButtons.hpp"

#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/physics.hpp"
#include "showcase/MoveRoutines.hpp"

namespace kl {

void MyButtons::reflect(TypeBuilder<MyButtons>& t) {
  t.field("CameraRotate", &MyButtons::CameraRotate)
      .field("animationObject", &MyButtons::animationObject)
      .field("animationObject2", &MyButtons::animationObject2)
      .field("col", &MyButtons::col)
      .field("Button1", &MyButtons::Button1)
      .field("Button2", &MyButtons::Button2)
      .field("Button3", &MyButtons::Button3)
      .field("Button4", &MyButtons::Button4)
      .field("object1", &MyButtons::object1)
      .field("object2", &MyButtons::object2)
      .field("object3", &MyButtons::object3)
      .field("object4", &MyButtons::object4)
      .field("object5", &MyButtons::object5)
      .field("object6", &MyButtons::object6);
}

void MyButtons::on_update() {
  Rigidbody* body = object().get_component<Rigidbody>();
  Collider* own = object().get_component<Collider>();
  PhysicsWorld* world = PhysicsWorld::of(engine());
  for (const Ref<SceneObject>* o : {&object1, &object2, &object3, &object4, &object5, &object6}) {
    // An unset reference or an object without a collider is skipped, so fewer than six objects may
    // be assigned.
    Collider* other = (*o) ? (*o)->get_component<Collider>() : nullptr;
    if (!other) continue;
    if (col) {
      // The pair can be ignored only when this object has a collider of its own and the physics
      // world exists.
      if (world && own) world->ignore_collision(*other, *own);
    } else {
      // Repeated every frame while col is false, so a collider that other code disables is enabled
      // again here.
      other->set_enabled(true);
    }
  }
  if (body) body->detect_collisions = !col;
  // Both lines every frame: the bench shows its switch in the log.
  engine().log().info(col ? "Collider Off Hogia" : "Collider On Hogia");
}

void MyButtons::on_gui() {
  Gui& gui = Gui::of(engine());
  const float w = static_cast<float>(gui.screen_width()), h = static_cast<float>(gui.screen_height());
  // Positions and sizes are fractions of the screen: at 1920 by 1080, at(0.83, 0.55) starts at
  // about (1594, 594) and measures about 115 by 108.
  auto at = [&](float x, float y) { return Rect(x * w, y * h, 0.06f * w, 0.1f * h); };
  if (gui.button(at(0.83f, 0.55f), GuiContent(Button1))) {
    col = true;
    if (LegacyAnimation* cam = MoveRoutines::legacy_of(CameraRotate)) cam->play("CameraSubmission1");
    // The attacker ignores its 0.01 and starts at once, while the defender's routine does wait its
    // 0.01 seconds.
    start_routine(PlayActionMMA1(0.01f, "Submission1"));
    start_routine(PlayActionGetHit(0.01f, "GetHitSubMission1"));
  }
  // Punch and kick move the attacker alone and leave col as it is.
  if (gui.button(at(0.73f, 0.65f), GuiContent(Button2))) start_routine(PlayActionMMA1(0.01f, "Punch4"));
  if (gui.button(at(0.83f, 0.75f), GuiContent(Button3))) start_routine(PlayActionMMA1(0.01f, "Kick3"));
  if (gui.button(at(0.93f, 0.65f), GuiContent(Button4))) {
    col = true;
    start_routine(PlayActionMMA1(0.0f, "Clinch1"));
    start_routine(PlayActionGetHit(0.0f, "GetHit6"));
  }
}

Routine MyButtons::PlayActionMMA1(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionMMA1(animationObject, inputTime, std::move(animationName),
                                      MoveRoutines::MoveShape{.waits_delay = false});
}

Routine MyButtons::PlayActionGetHit(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionGetHit(animationObject2, inputTime, std::move(animationName));
}

}  // namespace kl
