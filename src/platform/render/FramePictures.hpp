#pragma once
// Every picture a frame draws: its items', its screen images' and its 2D lists'. Null pictures
// (plain colour) are skipped; a picture drawn twice is seen twice.
#include <vector>

#include "platform/render/DrawList2D.hpp"
#include "platform/render/RenderFrame.hpp"

namespace kl {

template <typename Visit>
void for_each_picture(const RenderFrame& frame, const std::vector<const DrawList2D*>& lists, Visit&& visit) {
  for (const DrawItem& item : frame.items)
    if (item.texture) visit(item.texture.get());
  for (const Quad2D& q : frame.screen_images.quads())
    if (q.texture) visit(q.texture);
  for (const DrawList2D* list : lists)
    for (const Quad2D& q : list->quads())
      if (q.texture) visit(q.texture);
}

}  // namespace kl
