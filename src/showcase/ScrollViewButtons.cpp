/*
 * Maps a tap in a scrolling list to an entry of a constant action table and carries it out. Each
 * GUI pass draws the list through MoveList, stores the result in selection and hands it to
 * run_action, which also accepts an index directly. Exchanges run as MoveRoutines coroutines that
 * return the models to idle, while "together" entries only start cross-fades. The table and the
 * label list are joined by position alone, so their order must match.
 */
#include "showcase/ScrollViewButtons.hpp"

#include <array>

#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "showcase/MoveList.hpp"
#include "showcase/MoveRoutines.hpp"

namespace kl {

namespace {

// One list entry's exchange. Exchanges start the camera clip first, then the attacker's routine,
// then the defender's; "together" entries cross-fade both models over 0.7 s instead.
struct Action {
  // The kinds none and log_only have no case of their own in run_action; an entry of either kind
  // does no more than write its log text, if it has one.
  enum Kind { none, exchange, dodge, together, log_only };
  Kind kind = none;
  const char* camera = nullptr;
  // Must be set for exchange and dodge, because run_action builds a std::string from it and a null
  // pointer is not allowed there. The same holds for the defender's clip.
  const char* attacker = nullptr;
  // Seconds counted from the tap, not from the other model's start, as are the defender's.
  float attacker_delay = 0.0f;
  const char* defender = nullptr;
  float defender_delay = 0.0f;
  const char* log = nullptr;
};

// The camera comes last here, unlike in Action, so that entries without a camera clip can leave it
// out. For example, hit("Punch1", 0.0f, "GetHit1", 0.5f) starts the punch at once and the reaction
// half a second later.
constexpr Action hit(const char* a, float at, const char* d, float dt, const char* camera = nullptr) {
  return Action{Action::exchange, camera, a, at, d, dt, nullptr};
}
constexpr Action both(const char* a, const char* d) { return Action{Action::together, nullptr, a, 0.0f, d, 0.0f, nullptr}; }

// The position in this table is the list index, so inserting an entry shifts the meaning of every
// later label. The empty entry 34 holds its place to keep 35 where it is. Where the defender
// strikes, the delay sits on the attacker's side: in entry 14 "Kick6" starts at once and "Die1"
// follows after 0.4 seconds.
constexpr std::array<Action, ScrollViewButtons::kActionCount> kActions = {{
    {Action::exchange, nullptr, "Clinch1", 0.0f, "GetHit6", 0.0f, "select 0"},  // 0
    hit("Punch1", 0.0f, "GetHit1", 0.5f),                                        // 1
    hit("Punch2", 0.0f, "GetHit1", 0.8f),                                        // 2
    {Action::dodge, nullptr, "Punch3", 0.0f, "GetHit2", 0.2f, nullptr},           // 3
    hit("Punch4", 0.0f, "GetHit2", 0.4f),                                        // 4
    hit("Kick1", 0.0f, "GetHit2", 0.8f),                                         // 5
    hit("Kick2", 0.0f, "GetHit1", 0.5f),                                         // 6
    hit("Kick3", 0.0f, "GetHit2", 0.5f),                                         // 7
    hit("Kick4", 0.0f, "GetHit2", 0.5f),                                         // 8
    hit("Kick5", 0.0f, "Block1", 0.3f),                                          // 9
    hit("Kick6", 0.0f, "Block3", 0.3f),                                          // 10
    hit("Submission1", 0.0f, "GetHitSubMission1", 0.0f, "CameraSubmission1"),    // 11
    hit("Stunt1", 0.5f, "Kick4", 0.0f, "CameraStunt1"),                          // 12
    hit("Celebrate1", 0.0f, "Idle2", 0.0f, "CameraCelebrate1"),                  // 13
    hit("Die1", 0.4f, "Kick6", 0.0f, "CameraDie1"),                              // 14
    hit("Die2", 0.4f, "Kick4", 0.0f, "CameraDie2"),                              // 15
    hit("Die3", 0.7f, "Punch2", 0.0f, "CameraDie3"),                             // 16
    hit("Dodge1", 0.4f, "Punch1", 0.0f),                                         // 17
    hit("Dodge2", 0.6f, "Punch2", 0.0f),                                         // 18
    hit("Dodge3", 0.3f, "Kick4", 0.0f),                                          // 19
    hit("Block1", 0.2f, "Kick5", 0.0f),                                          // 20
    hit("Block2", 0.2f, "Kick6", 0.0f),                                          // 21
    hit("Block3", 0.2f, "Punch4", 0.0f),                                         // 22
    both("Idle2", "Idle1"),                                                      // 23
    both("Idle1", "Idle2"),                                                      // 24
    both("WalkForward1", "WalkForward1"),                                        // 25
    both("WalkBackward1", "WalkBackward1"),                                      // 26
    both("WalkRightward", "WalkRightward"),                                      // 27
    both("WalkLeftWard1", "WalkLeftWard1"),                                      // 28
    hit("GetHit1", 0.5f, "Kick2", 0.0f),                                         // 29
    hit("GetHit2", 0.5f, "Kick3", 0.0f),                                         // 30
    hit("GetHit3", 0.4f, "Kick4", 0.0f),                                         // 31
    hit("GetHit6", 0.0f, "Clinch1", 0.0f),                                       // 32
    hit("GetHitSubMission1", 0.0f, "Submission1", 0.0f, "CameraSubmission1"),    // 33
    Action{},                                                                    // 34
    {Action::log_only, nullptr, nullptr, 0.0f, nullptr, 0.0f, "select 1"},       // 35
}};

}  // namespace

void ScrollViewButtons::on_gui() {
  // Cleared before drawing, so a set_counter override that runs during the draw sees -1 and not
  // the previous tap.
  selection = -1;
  selection = MoveList::draw(Gui::of(engine()), begin, size, show, offset, buttons, view,
                             [this](int index) { set_counter(index); });
  // Called in every pass, tapped or not; the -1 of a pass without a tap is turned away by the
  // range check.
  run_action(selection);
}

void ScrollViewButtons::run_action(int index) {
  // Must come before the cast to an unsigned index, where -1 would become a huge number. It also
  // lets the label list be longer than the table: a tap on entry 36 does nothing.
  if (index < 0 || index >= kActionCount) return;
  const Action& a = kActions[static_cast<std::size_t>(index)];
  // Logged before the kind is looked at, so entry 0 writes its text and still plays its exchange.
  if (a.log) engine().log().info(a.log);
  switch (a.kind) {
    case Action::exchange:
    // A dodge shares the camera and attacker steps with an exchange and differs only in the
    // defender's routine.
    case Action::dodge:
      if (a.camera)
        if (LegacyAnimation* cam = MoveRoutines::legacy_of(CameraRotate)) cam->play(a.camera);
      start_routine(PlayActionMMA1(a.attacker_delay, a.attacker));
      if (a.kind == Action::dodge)
        start_routine(PlayActionMMA2(a.defender_delay, a.defender));
      else
        start_routine(PlayActionGetHit(a.defender_delay, a.defender));
      break;
    case Action::together:
      // No routine is started, so nothing here brings the models back to idle: after entry 25 they
      // stay on the walk clip until something else changes it. Each model is looked up separately,
      // so one without an animation does not hold back the other.
      if (LegacyAnimation* att = MoveRoutines::legacy_of(animationObject)) att->cross_fade(a.attacker, 0.7f);
      if (LegacyAnimation* def = MoveRoutines::legacy_of(animationObject2)) def->cross_fade(a.defender, 0.7f);
      break;
    default: break;
  }
}

// Uses the default MoveShape: the delay is waited for and the move cross-fades back to idle.
Routine ScrollViewButtons::PlayActionMMA1(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionMMA1(animationObject, inputTime, std::move(animationName));
}

Routine ScrollViewButtons::PlayActionGetHit(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionGetHit(animationObject2, inputTime, std::move(animationName));
}

// Runs on the defender's model, with the given clip as the first step of the dodge sequence.
Routine ScrollViewButtons::PlayActionMMA2(float inputTime, std::string animationName) {
  return MoveRoutines::PlayActionMMA2(animationObject2, inputTime, std::move(animationName));
}

}  // namespace kl
