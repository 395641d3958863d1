#pragma once
// The scrolling list of buttons that the move browser and the equipment bench share: a scroll view
// sized for `show` buttons with the vertical bar always shown, one button per label.
#include <functional>
#include <string>
#include <vector>

#include "platform/core.hpp"

namespace kl {

class Gui;

class MoveList {
 public:
  // Draws the list and returns the index tapped in this pass (-1 for none). `view` is the scroll
  // position, read and written back; `counter` sees the loop index as it goes.
  static int draw(Gui& gui, Vec2 begin, Vec2 size, int show, float offset, const std::vector<std::string>& labels,
                  Vec2& view, const std::function<void(int)>& counter = {});
};

}  // namespace kl
