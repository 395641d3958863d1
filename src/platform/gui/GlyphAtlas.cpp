/*
 * Turns code points into textured glyphs ready to draw. GlyphAtlas::set() picks the GlyphSet for a
 * face, size and stretch; that set makes each glyph on first use by choosing a font from its
 * chain, rasterising it and having the atlas place the bitmap on a page. Pages are filled in rows
 * of similar height, and new pixels reach the textures only when upload() runs, so it has to come
 * after the frame's text has asked for its glyphs.
 */
#include "platform/gui/GlyphAtlas.hpp"

#include <algorithm>
#include <cmath>

namespace kl {

GlyphSet::GlyphSet(GlyphAtlas& atlas, const std::vector<const Font*>& chain, float pixel_size, float stretch)
    : atlas_(atlas), chain_(chain), stretch_(stretch) {
  ascii_.fill(-1);
  // With no fonts the metrics stay 0, and glyph() must not be called, since make() takes the
  // chain's first font; empty() tells callers beforehand.
  if (chain_.empty()) return;
  const Font& main = *chain_.front();
  scale_y_ = main.scale_for_size(pixel_size);
  ascent_ = static_cast<float>(main.ascent()) * scale_y_;
  // Descent is negative, so subtracting it adds: ascent 900, descent -300 and gap 0 make 1200 font
  // units.
  line_height_ = static_cast<float>(main.ascent() - main.descent() + main.line_gap()) * scale_y_;
}

AtlasGlyph GlyphSet::make(std::uint32_t codepoint) {
  AtlasGlyph g;
  const Font* font = nullptr;
  int index = 0;
  for (const Font* f : chain_)
    if ((index = f->glyph_index(codepoint)) != 0) {
      font = f;
      break;
    }
  // No font has the character, so glyph 0 of the main font, its missing-glyph shape, is used.
  if (!font) {
    font = chain_.front();
    index = 0;
  }
  // Fallback fonts are scaled to the same em size as the main one.
  float scale_y = font == chain_.front() ? scale_y_ : font->scale_for_size(scale_y_ / chain_.front()->scale_for_size(1.0f));
  float scale_x = scale_y * stretch_;
  g.font = font;
  g.glyph = index;
  g.advance = static_cast<float>(font->advance(index)) * scale_x;
  // Spaces and tabs move the pen but take no room in the atlas.
  if (codepoint == ' ' || codepoint == '\t') return g;
  GlyphBitmap bitmap = font->rasterize(index, scale_x, scale_y);
  if (bitmap.width == 0) return g;
  // A bitmap too large for a page keeps its advance and a null texture, so the text around it is
  // still spaced correctly.
  if (!atlas_.place(bitmap, g.texture, g.uv_min, g.uv_max)) return g;
  g.width = static_cast<float>(bitmap.width);
  g.height = static_cast<float>(bitmap.height);
  g.x_offset = static_cast<float>(bitmap.x_offset);
  g.y_offset = static_cast<float>(bitmap.y_offset);
  return g;
}

const AtlasGlyph& GlyphSet::glyph(std::uint32_t codepoint) {
  int* slot = nullptr;
  if (codepoint < 128) {
    slot = &ascii_[codepoint];
  } else {
    auto it = others_.find(codepoint);
    if (it == others_.end()) it = others_.emplace(codepoint, -1).first;
    slot = &it->second;
  }
  if (*slot < 0) {
    AtlasGlyph g = make(codepoint);
    glyphs_.push_back(g);
    *slot = static_cast<int>(glyphs_.size()) - 1;
  }
  // glyphs_ is a deque because push_back leaves references to its elements valid, and callers hold
  // them while asking for more glyphs.
  return glyphs_[static_cast<std::size_t>(*slot)];
}

float GlyphSet::kerning(std::uint32_t cp_a, const AtlasGlyph& a, std::uint32_t cp_b, const AtlasGlyph& b) const {
  // scale_y_ belongs to the main font, so pairs from fallback fonts or from two different fonts
  // get no kerning.
  if (!a.font || a.font != b.font || a.font != chain_.front()) return 0.0f;
  if (cp_a < 128 && cp_b < 128) {
    // NaN marks a pair not asked yet, as 0 is a real answer. 'A' (65) before 'V' (86) sits at 65 *
    // 128 + 86 = 8406.
    if (ascii_kerning_.empty()) ascii_kerning_.assign(128 * 128, std::nanf(""));
    float& k = ascii_kerning_[cp_a * 128 + cp_b];
    if (std::isnan(k)) {
      int units = a.font->kerning(a.glyph, b.glyph);
      k = units == 0 ? 0.0f : static_cast<float>(units) * scale_y_ * stretch_;
    }
    return k;
  }
  // The left glyph fills the high 32 bits and the right one the low 32, so the order of the pair
  // matters.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.glyph)) << 32) |
                            static_cast<std::uint32_t>(b.glyph);
  auto it = kerning_.find(key);
  if (it != kerning_.end()) return it->second;
  int k = a.font->kerning(a.glyph, b.glyph);
  float px = k == 0 ? 0.0f : static_cast<float>(k) * scale_y_ * stretch_;
  kerning_.emplace(key, px);
  return px;
}

GlyphSet& GlyphAtlas::set(FontFace face, float pixel_size, float stretch) {
  // Sizes become quarter pixels: 18.3 gives 73, which stands for 18.25.
  auto size_q = static_cast<std::uint64_t>(std::lround(std::clamp(pixel_size, 1.0f, 4000.0f) * 4.0f));
  auto stretch_q = static_cast<std::uint64_t>(std::lround(std::clamp(stretch, 0.0625f, 16.0f) * 256.0f));
  // After clamping, size_q is at most 16000 and stretch_q at most 4096, so each fits its 20 bits
  // and the fields cannot overlap. No key can equal the all-ones start value of last_key_, so
  // last_set_ is set before it is first returned.
  std::uint64_t key = (static_cast<std::uint64_t>(face) << 40) | (size_q << 20) | stretch_q;
  if (key == last_key_) return *last_set_;
  auto it = sets_.find(key);
  if (it == sets_.end()) {
    // Built from the rounded values, so the result does not depend on which of the nearby sizes
    // was asked for first.
    auto made = std::make_unique<GlyphSet>(*this, fonts_.chain(face), static_cast<float>(size_q) / 4.0f,
                                           static_cast<float>(stretch_q) / 256.0f);
    it = sets_.emplace(key, std::move(made)).first;
  }
  last_key_ = key;
  last_set_ = it->second.get();
  return *last_set_;
}

bool GlyphAtlas::place_on(Page& page, int w, int h, int& x, int& y) {
  // A shelf takes a piece that fills at least three quarters of its height, which limits wasted
  // rows. A shelf of height 20 accepts 15 (60 >= 60) but not 14 (56 < 60).
  for (Shelf& s : page.shelves)
    if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= kPageWidth) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  if (page.bottom + h > kPageHeight || w > kPageWidth) return false;
  page.shelves.push_back(Shelf{page.bottom, h, w});
  x = 0;
  y = page.bottom;
  page.bottom += h;
  return true;
}

bool GlyphAtlas::place(const GlyphBitmap& bitmap, const Texture*& texture, Vec2& uv_min, Vec2& uv_max) {
  // One empty texel to the right and below keeps sampling at a glyph's edge from picking up its
  // neighbour.
  const int pad = 1;
  int w = bitmap.width + pad, h = bitmap.height + pad;
  if (w > kPageWidth || h > kPageHeight) return false;
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& p : pages_)
    if (place_on(p, w, h, x, y)) {
      page = &p;
      break;
    }
  if (!page) {
    page = &add_page();
    // Succeeds on a fresh page, because oversized pieces were turned away above.
    place_on(*page, w, h, x, y);
  }
  std::vector<std::uint8_t>& rgba = page->texture->pixels_to_edit();
  TexelBox& box = page->written;
  for (int row = 0; row < bitmap.height; ++row)
    for (int col = 0; col < bitmap.width; ++col) {
      const std::uint8_t a = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + col)];
      // Only the alpha byte is written; add_page() already made the colour white.
      rgba[(static_cast<std::size_t>(y + row) * kPageWidth + static_cast<std::size_t>(x + col)) * 4 + 3] = a;
      if (a == 0) continue;
      // An empty box starts at this texel, otherwise its zero corner would be drawn into the
      // minimum.
      if (box.empty()) box = TexelBox{x + col, y + row, x + col + 1, y + row + 1};
      box.x0 = std::min(box.x0, x + col);
      box.y0 = std::min(box.y0, y + row);
      box.x1 = std::max(box.x1, x + col + 1);
      box.y1 = std::max(box.y1, y + row + 1);
    }
  page->dirty = true;
  // Pages hold their textures by pointer, so this address stays good when pages_ grows.
  texture = page->texture.get();
  const Vec2 inv(1.0f / static_cast<float>(kPageWidth), 1.0f / static_cast<float>(kPageHeight));
  uv_min = Vec2(static_cast<float>(x), static_cast<float>(y)) * inv;
  uv_max = Vec2(static_cast<float>(x + bitmap.width), static_cast<float>(y + bitmap.height)) * inv;
  return true;
}

GlyphAtlas::Page& GlyphAtlas::add_page() {
  Page fresh;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPageWidth) * kPageHeight * 4, 0);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  fresh.texture = Texture::from_pixels(kPageWidth, kPageHeight, std::move(rgba));
  pages_.push_back(std::move(fresh));
  return pages_.back();
}

void GlyphAtlas::prepare() {
  // Asking for one face opens the fonts of both.
  fonts_.chain(FontFace::body);
  if (pages_.empty()) add_page();
}

void GlyphAtlas::upload() {
  // However many glyphs a page gained since the last call, its texture is told once.
  for (Page& p : pages_)
    if (p.dirty) {
      p.texture->pixels_changed();
      p.texture->set_visible_texels(p.written);
      p.dirty = false;
    }
}

}  // namespace kl
