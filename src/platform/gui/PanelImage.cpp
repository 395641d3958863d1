/*
 * Binds the image's fields to the names under which they are loaded, drawing being done elsewhere.
 */
#include "platform/gui/PanelImage.hpp"

namespace kl {

void PanelImage::reflect(TypeBuilder<PanelImage>& t) {
  t.field("sprite", &PanelImage::sprite);
  t.field("color", &PanelImage::color);
  t.field("fill_amount", &PanelImage::fill_amount);
  t.field("raycast_target", &PanelImage::raycast_target);
}

}  // namespace kl
