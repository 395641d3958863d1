#pragma once
// Where a panel element sits inside its parent: anchors are fractions of the parent's rectangle
// ((0, 0) top-left, (1, 1) bottom-right), offsets are canvas units from those anchor points to the
// element's top-left (offset_min) and bottom-right (offset_max) corners. Equal anchors pin a fixed
// size to a point: anchor [1, 1] with offsets [-220, -100] and [-20, -20] is a 200 x 80 rectangle 20
// units in from the bottom-right corner. An object without one fills its parent.
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/gui/Rect.hpp"

namespace kl {

class PanelRect : public Component {
 public:
  static constexpr const char* kTypeName = "PanelRect";
  static void reflect(TypeBuilder<PanelRect>& t);

  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 offset_min{-50.0f, -50.0f};
  Vec2 offset_max{50.0f, 50.0f};

  // This rectangle inside a parent rectangle (both in canvas units).
  Rect place_in(const Rect& parent) const;
};

}  // namespace kl
