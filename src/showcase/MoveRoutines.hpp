#pragma once
// The clip routines that every move bench shares: the attacker's move, the defender's reaction and
// the defender's dodge sequence. Each drives the legacy clips of one model and ends on its idle.
// Routines are never tracked or cancelled: a second tap starts more on top, and the latest
// cross-fade on a model wins.
#include <string>

#include "platform/core.hpp"

namespace kl {

class LegacyAnimation;
class SceneObject;

class MoveRoutines {
 public:
  // How the attacker's move starts and ends (the benches vary it).
  struct MoveShape {
    bool waits_delay = true;   // false: the delay is ignored and the move starts at once
    bool plain_idle = false;   // true: plays "Idle1" plainly instead of cross-fading to it
  };

  // The legacy animation of a model object (on it or below it), null if none.
  static LegacyAnimation* legacy_of(SceneObject* model);
  static LegacyAnimation* legacy_of(const Ref<SceneObject>& model) { return legacy_of(model.get()); }

  // Attacker: wait `inputTime`, cross-fade to the clip, wait its length, back to "Idle1".
  static Routine PlayActionMMA1(Ref<SceneObject> model, float inputTime, std::string animationName,
                                MoveShape shape);
  static Routine PlayActionMMA1(Ref<SceneObject> model, float inputTime, std::string animationName) {
    return PlayActionMMA1(std::move(model), inputTime, std::move(animationName), MoveShape{});
  }
  // Defender: wait `inputTime`, cross-fade to the clip, wait its length, "Idle2" over 0.5 s.
  static Routine PlayActionGetHit(Ref<SceneObject> model, float inputTime, std::string animationName);
  // Defender's dodge: the clip, then "Dodge3", "Dodge2", a plain "GetHit2" and "Idle2".
  static Routine PlayActionMMA2(Ref<SceneObject> model, float inputTime, std::string animationName);

  static constexpr const char* kAttackerIdle = "Idle1";
  static constexpr const char* kDefenderIdle = "Idle2";
};

}  // namespace kl
