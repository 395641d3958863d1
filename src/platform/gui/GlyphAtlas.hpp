#pragma once
// Glyph bitmaps packed into a few large textures, rasterised at the exact pixel size they are drawn
// at (after the GUI matrix), so that text stays crisp at any scale. Glyphs are added as text first
// needs them; a changed page tells its texture once per frame (upload), so renderers send it anew.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/gui/FontLibrary.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

struct AtlasGlyph {
  const Texture* texture = nullptr;  // null: nothing to draw (a space)
  Vec2 uv_min{0.0f}, uv_max{0.0f};
  float width = 0.0f, height = 0.0f;       // bitmap size, pixels
  float x_offset = 0.0f, y_offset = 0.0f;  // from pen and baseline to the bitmap's top-left
  float advance = 0.0f;                    // pen movement, pixels
  const Font* font = nullptr;              // for kerning between glyphs of one font
  int glyph = 0;
};

class GlyphAtlas;

// One face at one pixel size and horizontal stretch.
class GlyphSet {
 public:
  GlyphSet(GlyphAtlas& atlas, const std::vector<const Font*>& chain, float pixel_size, float stretch);
  const AtlasGlyph& glyph(std::uint32_t codepoint);
  // Extra pen movement between two glyphs of these code points.
  float kerning(std::uint32_t cp_a, const AtlasGlyph& a, std::uint32_t cp_b, const AtlasGlyph& b) const;
  float ascent() const { return ascent_; }
  float line_height() const { return line_height_; }
  bool empty() const { return chain_.empty(); }

 private:
  AtlasGlyph make(std::uint32_t codepoint);
  GlyphAtlas& atlas_;
  std::vector<const Font*> chain_;
  float scale_y_ = 0.0f, stretch_ = 1.0f;
  float ascent_ = 0.0f, line_height_ = 0.0f;
  std::array<int, 128> ascii_;  // index into glyphs_, -1 not made yet
  std::unordered_map<std::uint32_t, int> others_;
  std::deque<AtlasGlyph> glyphs_;
  // Font kerning lookups are slow: each pair is asked once (a table for ASCII pairs, a map beyond).
  mutable std::vector<float> ascii_kerning_;
  mutable std::unordered_map<std::uint64_t, float> kerning_;  // stable: text keeps pointers to glyphs while it adds more
};

class GlyphAtlas {
 public:
  // A page holds every glyph the game's screens show at 1280 x 800 a few times over (they fill 155
  // rows); each page is a texture of its own, uploaded whole when glyphs are added to it.
  static constexpr int kPageWidth = 1024, kPageHeight = 512;
  explicit GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}
  // The glyphs of a face at a pixel size (quantised to a quarter pixel) and stretch (x scale over y).
  GlyphSet& set(FontFace face, float pixel_size, float stretch);
  // Whether the fonts have been opened (by the first set()).
  bool fonts_loaded() const { return fonts_.loaded(); }
  // Places a coverage bitmap; returns its texture and texture coordinates.
  bool place(const GlyphBitmap& bitmap, const Texture*& texture, Vec2& uv_min, Vec2& uv_max);
  // Sends changed pages to their textures.
  void upload();
  // Opens the fonts and makes the first page now, on whichever thread calls it, rather than when
  // the first text is drawn (a launch does it while the window opens).
  void prepare();
  int page_count() const { return static_cast<int>(pages_.size()); }
  const Texture* page_texture(int i) const { return pages_[static_cast<std::size_t>(i)].texture.get(); }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    std::shared_ptr<Texture> texture;  // glyphs are written into its pixels
    std::vector<Shelf> shelves;
    int bottom = 0;
    bool dirty = false;
    TexelBox written;  // where the glyphs' covered texels lie: all the page shows
  };
  bool place_on(Page& page, int w, int h, int& x, int& y);
  Page& add_page();
  FontLibrary& fonts_;
  std::vector<Page> pages_;
  std::map<std::uint64_t, std::unique_ptr<GlyphSet>> sets_;
  std::uint64_t last_key_ = ~0ull;
  GlyphSet* last_set_ = nullptr;
};

}  // namespace kl
