#pragma once
// The move browser: a scrolling list of named moves. Tapping entry n plays exchange n: the attacker's
// move and, after its delay, the defender's reaction (some entries swap the roles, some also play a
// camera clip, six make both models walk or idle together). Actions are bound to list positions,
// not to the label texts.
#include <string>
#include <vector>

#include "platform/core.hpp"

namespace kl {

class ScrollViewButtons : public Component {
 public:
  static constexpr const char* kTypeName = "ScrollViewButtons";
  static void reflect(TypeBuilder<ScrollViewButtons>& t) { reflect_fields(t); }

  Ref<SceneObject> CameraRotate;       // camera rig with the camera clips
  Ref<SceneObject> animationObject;    // the attacker
  Ref<SceneObject> animationObject2;   // the defender
  Vec2 begin{0.0f};                    // top-left corner of the list, screen pixels
  Vec2 size{0.0f};                     // one button's width and height
  std::vector<std::string> buttons;    // the labels, in list order
  int selection = -1;                  // the entry tapped in this pass, -1 for none
  int show = 3;                        // how many buttons the visible part is sized for
  float offset = 5.0f;                 // gap between buttons
  Vec2 view{0.0f};                     // scroll position, kept between passes

  // The number of actions the list knows; entries past the last do nothing.
  static constexpr int kActionCount = 36;

  void on_gui() override;
  // Runs the action of one list index (what a tap on that entry does).
  void run_action(int index);

  Routine PlayActionMMA1(float inputTime, std::string animationName);
  Routine PlayActionGetHit(float inputTime, std::string animationName);
  Routine PlayActionMMA2(float inputTime, std::string animationName);

 protected:
  template <class T>
  static void reflect_fields(TypeBuilder<T>& t) {
    t.field("CameraRotate", &ScrollViewButtons::CameraRotate)
        .field("animationObject", &ScrollViewButtons::animationObject)
        .field("animationObject2", &ScrollViewButtons::animationObject2)
        .field("begin", &ScrollViewButtons::begin)
        .field("size", &ScrollViewButtons::size)
        .field("buttons", &ScrollViewButtons::buttons)
        .field("selection", &ScrollViewButtons::selection)
        .field("show", &ScrollViewButtons::show)
        .field("offset", &ScrollViewButtons::offset)
        .field("view", &ScrollViewButtons::view);
  }
  // The list loop counter, for the variant that keeps it in a field.
  virtual void set_counter(int) {}
};

}  // namespace kl
