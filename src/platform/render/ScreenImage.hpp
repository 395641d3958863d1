#pragma once
// A picture element placed in screen pixels, drawn over the 3D scene (touch controls, overlays).
// Its rectangle is measured from an anchor point of the screen, so a control can keep to a corner
// on any screen size.
#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/render/Texture.hpp"
#include "platform/tween/Fadeable.hpp"

namespace kl {

class ScreenImage : public Component, public Fadeable {
 public:
  static constexpr const char* kTypeName = "ScreenImage";
  static void reflect(TypeBuilder<ScreenImage>& t);

  // Scene fields.
  AssetRef<Texture> texture;          // null: a plain rectangle of `color`
  Vec4 rect{0.0f, 0.0f, 100.0f, 100.0f};  // x, y, width, height in pixels from the anchor; y grows downward
  Vec2 anchor{0.0f};                  // the screen point the rect starts from: (0, 0) top-left, (1, 1) bottom-right
  Vec4 color{1.0f};                   // multiplied with the texture
  int sort_order = 0;                 // higher draws later, on top

  // The rectangle on a screen of that size: x, y, width, height in pixels from the top-left.
  Vec4 screen_rect(Vec2 screen_size) const;
  // Whether a screen point lies inside the rectangle while the element is shown.
  bool hit_test(Vec2 screen_point, Vec2 screen_size) const;
  bool hit_test(Vec2 screen_point) const;  // on the engine's screen

  float alpha() const override { return color.a; }
  void set_alpha(float a) override { color.a = a; }
};

}  // namespace kl
