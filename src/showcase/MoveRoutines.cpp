/*
 * Plays timed clip sequences as coroutines. Each step finds the model's animation again through
 * the small helpers, so a model without one turns the step into nothing while the waits go on.
 */
#include "showcase/MoveRoutines.hpp"

#include "platform/anim.hpp"
#include "platform/core.hpp"

namespace kl {

LegacyAnimation* MoveRoutines::legacy_of(SceneObject* model) {
  return model ? model->get_component_in_children<LegacyAnimation>() : nullptr;
}

namespace {

// The model is looked up again after every wait: it may have gone meanwhile.
void fade(const Ref<SceneObject>& model, const std::string& clip, float time = 0.3f) {
  if (LegacyAnimation* a = MoveRoutines::legacy_of(model)) a->cross_fade(clip, time);
}

void play(const Ref<SceneObject>& model, const std::string& clip) {
  if (LegacyAnimation* a = MoveRoutines::legacy_of(model)) a->play(clip);
}

// A missing clip has length 0 (with the model's warning): the routine goes on in the next frame.
float length(const Ref<SceneObject>& model, const std::string& clip) {
  LegacyAnimation* a = MoveRoutines::legacy_of(model);
  return a ? a->clip_length(clip) : 0.0f;
}

}  // namespace

// The model and clip name are taken by value because the coroutine uses them after it suspends;
// references to a caller's temporaries would dangle by then.
Routine MoveRoutines::PlayActionMMA1(Ref<SceneObject> model, float inputTime, std::string animationName,
                                     MoveShape shape) {
  if (shape.waits_delay) co_await wait_seconds(inputTime);
  fade(model, animationName);
  // The length is asked for when the fade starts, so the fade time is part of this wait and not
  // added to it.
  co_await wait_seconds(length(model, animationName));
  if (shape.plain_idle)
    play(model, kAttackerIdle);
  else
    fade(model, kAttackerIdle);
}

Routine MoveRoutines::PlayActionGetHit(Ref<SceneObject> model, float inputTime, std::string animationName) {
  co_await wait_seconds(inputTime);
  fade(model, animationName);
  co_await wait_seconds(length(model, animationName));
  fade(model, kDefenderIdle, 0.5f);
}

// These waits are fixed and do not follow clip lengths. With a delay of 0.2 the steps fall at
// about 0.2, 0.7, 1.3, 2.1 and 3.0 seconds.
Routine MoveRoutines::PlayActionMMA2(Ref<SceneObject> model, float inputTime, std::string animationName) {
  co_await wait_seconds(inputTime);
  fade(model, animationName);
  co_await wait_seconds(0.5);
  fade(model, "Dodge3", 0.5f);
  co_await wait_seconds(0.6);
  fade(model, "Dodge2", 0.2f);
  co_await wait_seconds(0.8);
  play(model, "GetHit2");
  co_await wait_seconds(0.9);
  fade(model, kDefenderIdle, 0.4f);
}

}  // namespace kl
