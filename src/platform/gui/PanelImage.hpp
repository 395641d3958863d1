#pragma once
// A picture of the panel UI stretched over its rectangle, tinted by a colour, filled from the left
// by `fill_amount` (0 nothing .. 1 all: stat bars). Without a sprite it is a plain colour rectangle.
#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/render/Texture.hpp"
#include "platform/tween/Fadeable.hpp"

namespace kl {

class PanelImage : public Component, public Fadeable {
 public:
  static constexpr const char* kTypeName = "PanelImage";
  static void reflect(TypeBuilder<PanelImage>& t);

  AssetRef<Texture> sprite;
  Vec4 color{1.0f};
  float fill_amount = 1.0f;
  bool raycast_target = true;  // takes touches (a button under it gets none unless it is the button's own)

  float alpha() const override { return color.a; }
  void set_alpha(float a) override { color.a = a; }
};

}  // namespace kl
