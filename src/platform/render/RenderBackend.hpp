#pragma once
// What executes a frame on a GPU. The GL backend of the window implements it; headless runs have none.
#include <vector>

#include "platform/render/DrawList2D.hpp"
#include "platform/render/RenderFrame.hpp"

namespace kl {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the scene passes, then the screen-space elements, then the 2D lists in order, into the
  // current target.
  virtual void draw(const RenderFrame& frame, const std::vector<const DrawList2D*>& lists) = 0;
};

}  // namespace kl
