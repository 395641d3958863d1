#pragma once
// The practice tutorial's progress: which hint shows now. The how-to-play overlay (GUIDE) is this
// progress and draws its hint; the practice fighter advances it as each move asked for is done, through
// this base, so that fight code needs no menu class.
#include "platform/core.hpp"

namespace kl {

class TutorialProgress : public Component {
 public:
  // What a reference field to it names: the overlay is the only kind there is.
  static constexpr const char* kTypeName = "GUIDE";

  // Hint k asks for the move of code 8, 7, 18, 10, 13, 12, 9, 21, 16, 17, 15, 14, 22.
  static constexpr int kHints = 13;

  int index = 0;  // current hint; 13 and above: all done
};

}  // namespace kl
