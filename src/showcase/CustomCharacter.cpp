/*
 * Draws the list through MoveList and turns the entry it returns into an action in the same pass.
 * run_action maps entry numbers to groups of gear, and toggle flips the active flag of each piece
 * in the group. The scene objects themselves hold what is shown or hidden; no separate record is
 * kept here.
 */
#include "showcase/CustomCharacter.hpp"

#include <initializer_list>

#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "showcase/MoveList.hpp"

namespace kl {

void CustomCharacter::reflect(TypeBuilder<CustomCharacter>& t) {
  t.field("HandR", &CustomCharacter::HandR)
      .field("HandL", &CustomCharacter::HandL)
      .field("Body", &CustomCharacter::Body)
      .field("Belt", &CustomCharacter::Belt)
      .field("Thigh1", &CustomCharacter::Thigh1)
      .field("Thigh2", &CustomCharacter::Thigh2)
      .field("Knee1", &CustomCharacter::Knee1)
      .field("Knee2", &CustomCharacter::Knee2)
      .field("Knee3", &CustomCharacter::Knee3)
      .field("Knee4", &CustomCharacter::Knee4)
      .field("begin", &CustomCharacter::begin)
      .field("size", &CustomCharacter::size)
      .field("buttons", &CustomCharacter::buttons)
      .field("selection", &CustomCharacter::selection)
      .field("show", &CustomCharacter::show)
      .field("offset", &CustomCharacter::offset)
      .field("view", &CustomCharacter::view);
}

namespace {
// Each piece flips on its own, so pieces that differed stay different.
void toggle(std::initializer_list<const Ref<SceneObject>*> pieces) {
  // The list holds pointers to the members, so no reference is copied; a piece that is not
  // assigned is skipped and the rest still flip.
  for (const Ref<SceneObject>* p : pieces)
    if (SceneObject* o = p->get()) o->set_active(!o->active_self());
}
}  // namespace

void CustomCharacter::on_gui() {
  selection = -1;
  selection = MoveList::draw(Gui::of(engine()), begin, size, show, offset, buttons, view);
  // Runs on every pass; with -1 it falls through to the default and changes nothing.
  run_action(selection);
}

// The numbers are tied to positions in the list, so reordering the labels in buttons means
// changing these cases too.
void CustomCharacter::run_action(int index) {
  switch (index) {
    case 0: toggle({&HandR, &HandL}); break;
    case 1: toggle({&Body}); break;
    case 2: toggle({&Belt}); break;
    case 3: toggle({&Thigh1, &Thigh2}); break;
    case 4: toggle({&Knee1, &Knee2, &Knee3, &Knee4}); break;
    case 10: engine().log().info("select 1"); break;
    default: break;  // 5 to 9 and the rest do nothing
  }
}

}  // namespace kl
