#pragma once
// Turns GUI drawing into quads of the 2D draw list, in screen pixels: pictures, 9-slice backgrounds,
// fitted pictures and text (glyphs snapped to whole pixels so that they stay sharp).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gui/GlyphAtlas.hpp"
#include "platform/gui/SkinStyle.hpp"
#include "platform/gui/Rect.hpp"
#include "platform/render/DrawList2D.hpp"

namespace kl {

class GuiPainter {
 public:
  GuiPainter(DrawList2D& list, GlyphAtlas& atlas) : list_(list), atlas_(atlas) {}

  // Off: nothing reaches the list (a headless run, where nobody draws it). Text still opens its
  // fonts when it would have, so a missing font is reported on the same frame either way.
  void set_painting(bool on) { painting_ = on; }
  bool painting() const { return painting_; }
  // Off and with the fonts open: nothing a call could do is seen, so callers may skip their layout.
  bool idle() const { return !painting_ && atlas_.fonts_loaded(); }

  // A picture (or a plain colour when `texture` is null) over four screen corners.
  void quad(const std::array<Vec2, 4>& corners, const Texture* texture, Vec2 uv_min, Vec2 uv_max, Vec4 color,
            const Rect& clip);
  // The same over an axis-aligned screen rectangle; skipped when wholly clipped away.
  void rect(const Rect& screen, const Texture* texture, Vec2 uv_min, Vec2 uv_max, Vec4 color, const Rect& clip);
  // A background picture with fixed corners: `border` (l, r, t, b) in texels, `texel` the size of one
  // texel on screen. Zero borders stretch the whole picture.
  void nine_slice(const Rect& screen, const Texture& texture, const std::array<int, 4>& border, Vec2 texel,
                  Vec4 color, const Rect& clip);
  // A content picture stretched over the rectangle, or fitted inside it (aspect kept, placed by alignment).
  void picture(const Rect& screen, const Texture& texture, ImageScale scale, TextAlignment alignment, Vec4 color,
               const Rect& clip);
  // Text inside a screen rectangle: '\n' breaks lines, long lines wrap at spaces when `wrap`.
  void text(const Rect& screen, std::string_view text, FontFace face, float pixel_size, float stretch,
            TextAlignment alignment, Vec4 color, const Rect& clip, bool wrap);

 private:
  struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.0f;
  };
  DrawList2D& list_;
  GlyphAtlas& atlas_;
  bool painting_ = true;
  std::vector<std::uint32_t> codepoints_;
  std::vector<const AtlasGlyph*> glyphs_;
  std::vector<float> advances_;
  std::vector<Line> lines_;
};

}  // namespace kl
