#pragma once
// The move browser under its second name: the same list and actions, with the list loop counter
// kept in the field `i`.
#include "showcase/ScrollViewButtons.hpp"

namespace kl {

class ScrollViewButtonsScript : public ScrollViewButtons {
 public:
  static constexpr const char* kTypeName = "ScrollViewButtonsScript";
  static void reflect(TypeBuilder<ScrollViewButtonsScript>& t) {
    reflect_fields(t);
    t.field("i", &ScrollViewButtonsScript::i);
  }

  int i = 0;

 protected:
  void set_counter(int value) override { i = value; }
};

}  // namespace kl
