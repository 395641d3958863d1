/*
 * Wraps stb_truetype: from_bytes() parses the data once and keeps the vertical metrics, and the
 * other methods query that parsed record. Callers turn a code point into a glyph index first, then
 * ask for its advance, kerning or bitmap by that index.
 */
#include "platform/gui/Font.hpp"

#include <stb_truetype.h>

namespace kl {

struct Font::Info {
  stbtt_fontinfo font;
};

// Defined here because destroying info_ needs the complete Info type.
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::from_bytes(std::vector<std::uint8_t> bytes, const std::string& label) {
  std::unique_ptr<Font> f(new Font());
  // Stored before parsing because stb_truetype keeps a pointer into this data instead of copying
  // it; the bytes must live unchanged as long as info_.
  f->bytes_ = std::move(bytes);
  f->label_ = label;
  f->info_ = std::make_unique<Info>();
  // Index 0 picks the first font of a collection; a negative offset means the data was not
  // recognised.
  int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->bytes_.data(), offset))
    return Error{label + ": not a font stb_truetype can read"};
  stbtt_GetFontVMetrics(&f->info_->font, &f->ascent_, &f->descent_, &f->line_gap_);
  return f;
}

int Font::glyph_index(std::uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

float Font::scale_for_size(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, pixels); }

int Font::advance(int glyph) const {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &adv, &lsb);
  return adv;
}

int Font::kerning(int glyph, int next_glyph) const {
  return stbtt_GetGlyphKernAdvance(&info_->font, glyph, next_glyph);
}

GlyphBitmap Font::rasterize(int glyph, float scale_x, float scale_y) const {
  GlyphBitmap b;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale_x, scale_y, &x0, &y0, &x1, &y1);
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.x_offset = x0;
  b.y_offset = y0;
  // A blank glyph has an empty box; it comes back with size 0 and no coverage.
  if (b.width <= 0 || b.height <= 0) {
    b.width = b.height = 0;
    return b;
  }
  b.coverage.assign(static_cast<std::size_t>(b.width * b.height), 0);
  stbtt_MakeGlyphBitmap(&info_->font, b.coverage.data(), b.width, b.height, b.width, scale_x, scale_y, glyph);
  return b;
}

}  // namespace kl
