/*
 * Draws one pass of a scrolling button column and returns the tapped index, with the scroll
 * position kept by the caller.
 */
#include "showcase/MoveList.hpp"

#include "platform/gui.hpp"

namespace kl {

int MoveList::draw(Gui& gui, Vec2 begin, Vec2 size, int show, float offset, const std::vector<std::string>& labels,
                   Vec2& view, const std::function<void(int)>& counter) {
  int selection = -1;
  // Row pitch: height 30 and offset 5 give 35, so three shown rows make a visible height of 155.
  const float step = offset + size.y;
  const Rect visible(begin.x, begin.y, size.x + offset + 20.0f, step * static_cast<float>(show) + 50.0f);
  const Rect content(0.0f, 0.0f, size.x + offset, step * static_cast<float>(labels.size()) + 60.0f);
  view = gui.begin_scroll_view(visible, view, content, false, true);
  int i = 0;
  for (; i < static_cast<int>(labels.size()); ++i) {
    if (counter) counter(i);
    if (gui.button(Rect(0.0f, static_cast<float>(i) * (size.y + offset), size.x, size.y), labels[static_cast<std::size_t>(i)]))
      selection = i;
  }
  // Called once more past the end: three labels report 0, 1, 2, 3, and an empty list reports 0.
  if (counter) counter(i);
  gui.end_scroll_view();
  return selection;
}

}  // namespace kl
