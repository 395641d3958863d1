#pragma once
// One look of the immediate-mode GUI: a background picture per state, 9-slice borders, padding, and
// the font, size, colour and alignment of text. Styles come from skin files (see GuiSkin); a style
// field of a component names one as "assets/skins/x.json#StyleName" or by custom index "...#0".
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Asset.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

// display = Bebas Neue, body = Roboto (DejaVu Sans where those are missing).
enum class FontFace { body, display };

enum class TextAlignment {
  upper_left, upper_center, upper_right,
  middle_left, middle_center, middle_right,
  lower_left, lower_center, lower_right
};

// How a picture given as content fills the content rectangle.
enum class ImageScale { stretch, fit };

// Which background a control shows.
enum class ControlState { normal, hover, pressed };

class SkinStyle : public Asset {
 public:
  static constexpr const char* kKind = "style";

  std::string name;                       // "Pause"; custom styles "#0", "#1"; the default skin's "button"
  AssetRef<Texture> normal;               // background per state; null: none
  AssetRef<Texture> hover;
  AssetRef<Texture> pressed;
  std::array<int, 4> border{};            // left, right, top, bottom in texels of the backgrounds
  std::array<float, 4> padding{};         // left, right, top, bottom in reference units
  Vec4 text_color{1.0f};
  FontFace font = FontFace::body;
  float font_size = 16.0f;                // pixels in reference units
  // When set, text grows with the real screen: font_size is for a screen of this size and scales by
  // the smaller of the two ratios (texts of screens laid out in shares of the screen stay legible).
  Vec2 font_scale_screen{0.0f};
  TextAlignment alignment = TextAlignment::upper_left;
  ImageScale image_scale = ImageScale::stretch;

  // The background of a state, falling back to the normal one.
  const Texture* background(ControlState state) const;
};

// Names as skin files write them ("middle-center", "fit", "display"); false on an unknown name.
bool parse_alignment(std::string_view text, TextAlignment& out);
std::string_view alignment_name(TextAlignment a);

}  // namespace kl
