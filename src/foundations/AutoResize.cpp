/*
 * Builds a pure scale and sets it as the GUI matrix.
 */
#include "foundations/AutoResize.hpp"

#include "platform/core.hpp"
#include "platform/gui.hpp"

namespace kl {

void AutoResize(Engine& engine, int screenWidth, int screenHeight) {
  Gui& gui = Gui::of(engine);
  // Cast before dividing: as integers 1920 / 1280 would give 1, not 1.5. The layout sizes must not
  // be 0.
  const float sx = static_cast<float>(gui.screen_width()) / static_cast<float>(screenWidth);
  const float sy = static_cast<float>(gui.screen_height()) / static_cast<float>(screenHeight);
  gui.set_matrix(glm::scale(Mat4(1.0f), Vec3(sx, sy, 1.0f)));
}

}  // namespace kl
