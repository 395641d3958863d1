#pragma once
// What executes a frame on a GPU. The GL backend of the window implements it; headless runs have none.
#include "platform/render/DrawList2D.hpp"
#include "platform/render/RenderFrame.hpp"

namespace kl {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the scene passes, then the screen-space elements, then the GUI list, into the current target.
  virtual void draw(const RenderFrame& frame, const DrawList2D& gui) = 0;
};

}  // namespace kl
