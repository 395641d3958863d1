/*
 * Empties a frame's lists and restores default lighting, leaving width and height as they were.
 */
#include "platform/render/RenderFrame.hpp"

namespace kl {

void RenderFrame::clear() {
  items.clear();
  skin_matrices.clear();
  shadows.clear();
  cameras.clear();
  debug_lines.clear();
  screen_images.clear();
  screen_images.release_kept();
  lighting = SceneLighting{};
}

}  // namespace kl
