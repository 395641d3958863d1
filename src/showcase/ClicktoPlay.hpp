#pragma once
// A row of labelled buttons and a one-column selection grid that play single clips on the attacker,
// a camera clip, a prop toggle and delayed reactions on the defender. A chosen grid entry stays
// chosen and its action repeats in every GUI pass.
#include <string>
#include <vector>

#include "platform/core.hpp"

namespace kl {

class ClicktoPlay : public Component {
 public:
  static constexpr const char* kTypeName = "ClicktoPlay";
  static void reflect(TypeBuilder<ClicktoPlay>& t);

  Ref<SceneObject> camera1;           // camera with the clip "camera"
  Ref<SceneObject> animationObject;   // attacker
  Ref<SceneObject> animationObjec2;   // defender
  Ref<SceneObject> VuKhi;             // the prop that "Idle_2" shows and hides
  int viewPosition = -1;              // the grid's choice, -1 for none
  std::vector<std::string> buttons;   // the grid's labels

  void on_gui() override;

  // Ends on a plain play of "Idle1".
  Routine PlayActionMMA1(float inputTime, std::string animationName);
  Routine PlayActionGetHit(float inputTime, std::string animationName);
  // Waits, then plays "GetHit6" on the defender.
  Routine PlayActionDie(float inputTime);

 private:
  void play_on(const Ref<SceneObject>& model, const char* clip);
};

}  // namespace kl
