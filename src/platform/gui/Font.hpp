#pragma once
// One font file (TrueType or CFF OpenType) read with stb_truetype: glyph lookup, metrics, kerning and
// glyph bitmaps. Sizes are pixel heights of the em box as fonts are usually given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int x_offset = 0;  // from the pen position to the bitmap's left edge, pixels
  int y_offset = 0;  // from the baseline to the bitmap's top edge (negative: above)
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
};

class Font {
 public:
  ~Font();
  // Reads the font from its bytes; `label` names it in errors.
  static Result<std::unique_ptr<Font>> from_bytes(std::vector<std::uint8_t> bytes, const std::string& label);

  // The glyph of a code point, 0 if the font has none.
  int glyph_index(std::uint32_t codepoint) const;
  // Scale from font units to pixels for a font size in pixels.
  float scale_for_size(float pixels) const;
  // Ascent (positive), descent (negative) and line gap in font units.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int line_gap() const { return line_gap_; }
  // Horizontal advance of a glyph in font units, and the kerning between two glyphs.
  int advance(int glyph) const;
  int kerning(int glyph, int next_glyph) const;
  // Coverage bitmap of a glyph at the given x and y scales (the GUI matrix may stretch one axis).
  GlyphBitmap rasterize(int glyph, float scale_x, float scale_y) const;
  const std::string& label() const { return label_; }

 private:
  Font() = default;
  struct Info;
  std::unique_ptr<Info> info_;
  std::vector<std::uint8_t> bytes_;
  std::string label_;
  int ascent_ = 0, descent_ = 0, line_gap_ = 0;
};

}  // namespace kl
