/*
 * Works out corners and texture coordinates for GUI drawing and appends them as quads to the
 * shared draw list. The slicing, fitting and text routines all end in rect(), which drops pieces
 * that would show nothing, so they can pass it empty ones without checking; quad() takes four free
 * corners and does no such culling. text() runs in stages over scratch vectors that are reused
 * between calls: decode, measure, split into lines, then place glyphs.
 */
#include "platform/gui/GuiPainter.hpp"

#include <cmath>

#include "platform/gui/Utf8.hpp"

namespace kl {

namespace {

// Both helpers rely on the alignment values running row by row, three to a row: value 5 gives
// column 2 and row 1, the right end of the middle row.
int column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void GuiPainter::quad(const std::array<Vec2, 4>& corners, const Texture* texture, Vec2 uv_min, Vec2 uv_max,
                      Vec4 color, const Rect& clip) {
  if (!painting_) return;
  Quad2D q;
  for (int i = 0; i < 4; ++i) q.corners[i] = corners[static_cast<std::size_t>(i)];
  q.uv_min = uv_min;
  q.uv_max = uv_max;
  q.color = color;
  q.texture = texture;
  q.clip = Vec4(clip.x, clip.y, clip.width, clip.height);
  list_.add(q);
}

void GuiPainter::rect(const Rect& s, const Texture* texture, Vec2 uv_min, Vec2 uv_max, Vec4 color, const Rect& clip) {
  if (!painting_) return;
  if (s.width <= 0.0f || s.height <= 0.0f || color.a <= 0.0f) return;
  // Touching edges count as outside: a rectangle starting at x 100 is dropped when the clip ends
  // at 100. A partly covered one is added at full size with the clip stored in its quad.
  if (s.x >= clip.x_max() || s.y >= clip.y_max() || s.x_max() <= clip.x || s.y_max() <= clip.y) return;
  Quad2D q;
  q.corners[0] = Vec2(s.x, s.y);
  q.corners[1] = Vec2(s.x_max(), s.y);
  q.corners[2] = Vec2(s.x_max(), s.y_max());
  q.corners[3] = Vec2(s.x, s.y_max());
  q.uv_min = uv_min;
  q.uv_max = uv_max;
  q.color = color;
  q.texture = texture;
  q.clip = Vec4(clip.x, clip.y, clip.width, clip.height);
  list_.add(q);
}

void GuiPainter::nine_slice(const Rect& s, const Texture& t, const std::array<int, 4>& border, Vec2 texel, Vec4 color,
                            const Rect& clip) {
  if (!painting_) return;
  const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
  if (tw <= 0 || th <= 0) return;
  if (border[0] + border[1] + border[2] + border[3] == 0) {
    rect(s, &t, Vec2(0.0f), Vec2(1.0f), color, clip);
    return;
  }
  // Screen sizes of the borders; shrunk together when the rectangle is smaller than they are.
  float l = static_cast<float>(border[0]) * texel.x, r = static_cast<float>(border[1]) * texel.x;
  float top = static_cast<float>(border[2]) * texel.y, b = static_cast<float>(border[3]) * texel.y;
  // Both sides shrink by one factor, so their proportion holds: borders of 20 and 20 in a width of
  // 30 give k = 0.75 and become 15 each. The middle column is then empty and rect() drops it. The
  // texture coordinates below use the unshrunk borders, so a corner is squeezed rather than cut
  // off.
  if (l + r > s.width && l + r > 0) {
    float k = s.width / (l + r);
    l *= k;
    r *= k;
  }
  if (top + b > s.height && top + b > 0) {
    float k = s.height / (top + b);
    top *= k;
    b *= k;
  }
  const float xs[4] = {s.x, s.x + l, s.x_max() - r, s.x_max()};
  const float ys[4] = {s.y, s.y + top, s.y_max() - b, s.y_max()};
  const float us[4] = {0.0f, static_cast<float>(border[0]) / tw, 1.0f - static_cast<float>(border[1]) / tw, 1.0f};
  const float vs[4] = {0.0f, static_cast<float>(border[2]) / th, 1.0f - static_cast<float>(border[3]) / th, 1.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      rect(Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), &t, Vec2(us[i], vs[j]), Vec2(us[i + 1], vs[j + 1]),
           color, clip);
}

void GuiPainter::picture(const Rect& s, const Texture& t, ImageScale scale, TextAlignment alignment, Vec4 color,
                         const Rect& clip) {
  if (!painting_) return;
  if (scale == ImageScale::stretch || t.width() <= 0 || t.height() <= 0) {
    rect(s, &t, Vec2(0.0f), Vec2(1.0f), color, clip);
    return;
  }
  // The smaller ratio makes the picture fit both ways: 50x50 in 200x100 gives k = 2 and a size of
  // 100x100. The 100 spare pixels across are then multiplied by 0, 0.5 or 1 for left, centre and
  // right.
  float k = std::min(s.width / static_cast<float>(t.width()), s.height / static_cast<float>(t.height()));
  float w = static_cast<float>(t.width()) * k, h = static_cast<float>(t.height()) * k;
  float x = s.x + (s.width - w) * 0.5f * static_cast<float>(column(alignment));
  float y = s.y + (s.height - h) * 0.5f * static_cast<float>(row(alignment));
  rect(Rect(x, y, w, h), &t, Vec2(0.0f), Vec2(1.0f), color, clip);
}

void GuiPainter::text(const Rect& s, std::string_view text, FontFace face, float pixel_size, float stretch,
                      TextAlignment alignment, Vec4 color, const Rect& clip, bool wrap) {
  if (text.empty() || pixel_size < 1.0f || color.a <= 0.0f) return;
  // The set is requested before the painting check, because this request is what opens the fonts
  // when painting is off.
  GlyphSet& set = atlas_.set(face, pixel_size, stretch);
  if (set.empty() || !painting_) return;
  decode_utf8(text, codepoints_);
  const std::size_t n = codepoints_.size();
  glyphs_.resize(n);
  advances_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A line break has no glyph and no advance. The pointers are kept while later glyphs are
    // requested, so the set must not move its glyphs in between.
    glyphs_[i] = codepoints_[i] == '\n' ? nullptr : &set.glyph(codepoints_[i]);
    float adv = glyphs_[i] ? glyphs_[i]->advance : 0.0f;
    // Kerning with the previous character is folded into the advance, so line widths include it;
    // the drawing loop takes it out again by subtracting the plain advance.
    if (i > 0 && glyphs_[i] && glyphs_[i - 1]) adv += set.kerning(codepoints_[i - 1], *glyphs_[i - 1], codepoints_[i], *glyphs_[i]);
    advances_[i] = adv;
  }
  // Lines: hard breaks at '\n'; soft breaks at the last space that keeps the line inside the width.
  lines_.clear();
  std::size_t start = 0;
  // The test is <= so that text ending in a line break still gets its last, empty line: "a\n"
  // makes two lines.
  while (start <= n) {
    float width = 0.0f;
    std::size_t i = start, last_space = std::string_view::npos;
    float width_at_space = 0.0f;
    bool broke = false;
    for (; i < n && codepoints_[i] != '\n'; ++i) {
      if (codepoints_[i] == ' ') {
        last_space = i;
        width_at_space = width;
      }
      float next = width + advances_[i];
      // With advances of 10 and a width of 35, "aa bb" overflows at the first b (40), so the line
      // ends before the space with width 20 and the next starts after it. Spaces may overhang
      // without forcing a break, and a word with no space before it on its line runs past the
      // edge.
      if (wrap && next > s.width && i > start && codepoints_[i] != ' ' && last_space != std::string_view::npos) {
        lines_.push_back(Line{start, last_space, width_at_space});
        start = last_space + 1;
        broke = true;
        break;
      }
      width = next;
    }
    if (broke) continue;
    lines_.push_back(Line{start, i, width});
    if (i >= n) break;
    start = i + 1;
  }
  const float line_h = set.line_height();
  const float total = line_h * static_cast<float>(lines_.size());
  float top = s.y;
  if (row(alignment) == 1) top = s.y + (s.height - total) * 0.5f;
  if (row(alignment) == 2) top = s.y_max() - total;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float x = s.x;
    if (column(alignment) == 1) x = s.x + (s.width - line.width) * 0.5f;
    if (column(alignment) == 2) x = s.x_max() - line.width;
    const float baseline = std::round(top + set.ascent() + line_h * static_cast<float>(li));
    float pen = std::round(x);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const AtlasGlyph* g = glyphs_[i];
      if (i > line.begin) pen += advances_[i] - (g ? g->advance : 0.0f);  // kerning before this glyph
      if (g && g->texture) {
        // The pen keeps its fraction and just the drawn position is rounded, so rounding errors
        // don't add up along the line.
        float gx = std::round(pen) + g->x_offset;
        float gy = baseline + g->y_offset;
        rect(Rect(gx, gy, g->width, g->height), g->texture, g->uv_min, g->uv_max, color, clip);
      }
      if (g) pen += g->advance;
    }
  }
}

}  // namespace kl
