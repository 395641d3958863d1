/*
 * Draws a bench of buttons and a selection grid and acts on them within the same GUI pass.
 * Immediate clips go through play_on, while timed reactions are started as routines, so the
 * attacker and the defender can play side by side. The routines for strikes and hits are built by
 * MoveRoutines; this class only chooses the model, the delay and the clip.
 */
#include "showcase/ClicktoPlay.hpp"

#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "showcase/MoveRoutines.hpp"

namespace kl {

void ClicktoPlay::reflect(TypeBuilder<ClicktoPlay>& t) {
  t.field("camera1", &ClicktoPlay::camera1)
      .field("animationObject", &ClicktoPlay::animationObject)
      .field("animationObjec2", &ClicktoPlay::animationObjec2)
      .field("VuKhi", &ClicktoPlay::VuKhi)
      .field("viewPosition", &ClicktoPlay::viewPosition)
      .field("buttons", &ClicktoPlay::buttons);
}

void ClicktoPlay::play_on(const Ref<SceneObject>& model, const char* clip) {
  // A model for which no legacy animation is found is skipped silently.
  if (LegacyAnimation* a = MoveRoutines::legacy_of(model)) a->play(clip);
}

void ClicktoPlay::on_gui() {
  Gui& gui = Gui::of(engine());
  // The choice is passed in and stored back, so it lasts from pass to pass; at the initial -1
  // neither branch below runs.
  viewPosition = gui.selection_grid(Rect(50, 100, 50, 400), viewPosition, buttons, 1);
  // The choice acts in every pass, not only when it changes.
  if (viewPosition == 1) {
    play_on(animationObject, "Idle_1");
    play_on(camera1, "camera");
  } else if (viewPosition == 0) {
    start_routine(PlayActionMMA1(0.0f, "Clinch1"));
    start_routine(PlayActionGetHit(0.0f, "GetHit6"));
  }
  if (gui.button(Rect(10, 10, 100, 50), "Clinch1")) {
    start_routine(PlayActionMMA1(0.0f, "Clinch1"));
    start_routine(PlayActionGetHit(0.0f, "GetHit6"));
  }
  if (gui.button(Rect(120, 10, 50, 50), "Idle_1")) {
    play_on(animationObject, "Idle_1");
    play_on(camera1, "camera");
  }
  if (gui.button(Rect(180, 10, 50, 50), "Idle_2")) {
    play_on(animationObject, "Idle_2");
    // Flips the prop's own active flag, so a second click undoes the first; an empty reference is
    // skipped.
    if (SceneObject* prop = VuKhi.get()) prop->set_active(!prop->active_self());
  }
  if (gui.button(Rect(240, 10, 80, 50), "Kick1")) {
    play_on(animationObject, "Kick1");
    // The attacker's clip starts now and the defender's reaction follows 2 seconds later; Kick2
    // uses 1 second.
    start_routine(PlayActionDie(2.0f));
  }
  if (gui.button(Rect(330, 10, 80, 50), "Kick2")) {
    play_on(animationObject, "Kick2");
    start_routine(PlayActionGetHit(1.0f, "GetHit"));
  }
  if (gui.button(Rect(420, 10, 80, 50), "Punch1")) {
    play_on(animationObject, "Punch1");
    start_routine(PlayActionDie(2.0f));
  }
  if (gui.button(Rect(510, 10, 60, 50), "GetHit")) play_on(animationObject, "GetHit");
  if (gui.button(Rect(580, 10, 60, 50), "Die")) play_on(animationObject, "Die");
}

// Binds the shared routine to the attacker; PlayActionGetHit does the same for the defender.
Routine ClicktoPlay::PlayActionMMA1(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionMMA1(animationObject, inputTime, std::move(animationName),
                                      MoveRoutines::MoveShape{.plain_idle = true});
}

Routine ClicktoPlay::PlayActionGetHit(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionGetHit(animationObjec2, inputTime, std::move(animationName));
}

Routine ClicktoPlay::PlayActionDie(float inputTime) {
  // Only this routine is suspended, not the GUI. The defender reference is read after the wait, so
  // a model assigned in the meantime is the one that reacts.
  co_await wait_seconds(inputTime);
  play_on(animationObjec2, "GetHit6");
}

}  // namespace kl
