/*
 * Paints a test picture into an RGBA8 buffer in memory. Canvas owns the pixels and clips what is
 * drawn; TestCard::make computes the layout from the card's size, paints the areas from back to
 * front so that later shapes cover earlier ones, and finally moves the buffer out to the caller.
 * The order of painting therefore matters: the ramp and the words go over the dark band, and the
 * circle over the bars.
 */
#include "platform/system/TestCard.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <stb_easy_font.h>

namespace kl {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255) {}
  // The right and bottom edges are exclusive, so rectangles that share an edge neither overlap nor
  // leave a gap. An empty or inverted rectangle paints nothing.
  void fill(int x0, int y0, int x1, int y1, Rgb c) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, c);
  }
  void set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
  }
  // Call this last: w_ and h_ keep their values after the move, so a later set would index a
  // buffer that is gone.
  std::vector<std::uint8_t> take() { return std::move(px_); }

 private:
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

// Multiplying before dividing rounds only once, so the seventh bar ends exactly at the card's
// edge: frac(400, 7, 7) is 400, while 400 / 7 * 7 would give 399.
int frac(int size, int num, int den) { return size * num / den; }

// Text from the stb easy font, each of its units `scale` pixels, left-top at (x, y).
void draw_text(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgb colour) {
  std::vector<char> buffer(text.size() * 400 + 64);
  std::vector<char> chars(text.begin(), text.end());
  chars.push_back('\0');
  int quads = stb_easy_font_print(0.0f, 0.0f, chars.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
  for (int q = 0; q < quads; ++q) {
    // A quad is four 16-byte vertices (x, y, z and a packed colour), which is why it fits v.
    // Vertices 0 and 2 are opposite corners, enough for an upright rectangle.
    float v[4][4];
    std::memcpy(v, buffer.data() + static_cast<std::size_t>(q) * sizeof v, sizeof v);
    int qx0 = x + static_cast<int>(std::lround(v[0][0] * static_cast<float>(scale)));
    int qy0 = y + static_cast<int>(std::lround(v[0][1] * static_cast<float>(scale)));
    int qx1 = x + static_cast<int>(std::lround(v[2][0] * static_cast<float>(scale)));
    int qy1 = y + static_cast<int>(std::lround(v[2][1] * static_cast<float>(scale)));
    canvas.fill(qx0, qy0, qx1, qy1, colour);
  }
}

}  // namespace

std::vector<std::uint8_t> TestCard::make(int width, int height) {
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  Canvas c(w, h);
  // Seven bars at three quarters of full level, then their reversed strip, then a dark band.
  static const Rgb kBars[7] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                               {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
  static const Rgb kStrip[7] = {{0, 0, 191}, {19, 19, 19}, {191, 0, 191}, {19, 19, 19},
                                {0, 191, 191}, {19, 19, 19}, {191, 191, 191}};
  const int bars_end = frac(h, 6, 10);
  const int strip_end = frac(h, 7, 10);
  for (int i = 0; i < 7; ++i) {
    c.fill(frac(w, i, 7), 0, frac(w, i + 1, 7), bars_end, kBars[i]);
    c.fill(frac(w, i, 7), bars_end, frac(w, i + 1, 7), strip_end, kStrip[i]);
  }
  c.fill(0, strip_end, w, h, {24, 24, 28});
  // A grey ramp along the bottom edge.
  const int ramp_top = h - std::max(h / 20, 1);
  for (int x = 0; x < w; ++x) {
    // Runs from 0 at the left to 255 at the last column; the max keeps a card one pixel wide from
    // dividing by zero.
    auto g = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1));
    c.fill(x, ramp_top, x + 1, h, {g, g, g});
  }
  // The centre circle, two pixels thick on a card of 400 × 300.
  const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(bars_end) * 0.5f;
  // On a 400 × 300 card bars_end is 180, so the radius is 68.4 around (200, 90).
  const float radius = static_cast<float>(std::min(w, bars_end)) * 0.38f;
  const float thickness = std::max(1.0f, static_cast<float>(std::min(w, h)) / 150.0f);
  for (int y = 0; y < bars_end; ++y)
    for (int x = 0; x < w; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      if (std::fabs(d - radius) <= thickness * 0.5f) c.set(x, y, {245, 245, 245});
    }
  // The words, as large as the dark band allows.
  const std::string text = "NO CAMERA";
  std::vector<char> chars(text.begin(), text.end());
  chars.push_back('\0');
  const int text_w = stb_easy_font_width(chars.data());
  const int text_h = 7;  // the font's capitals stand 7 units tall
  const int band = ramp_top - strip_end;
  // The smaller of two limits wins: 60% of the band's height and 80% of the card's width. At 400 ×
  // 300 the band is 285 - 210 = 75 rows, so the height allows 45 / 7 = 6. On tiny cards the scale
  // stays 1 and fill clips what sticks out.
  const int scale = std::max(1, std::min(band * 6 / 10 / text_h, w * 8 / 10 / std::max(text_w, 1)));
  draw_text(c, text, (w - text_w * scale) / 2, strip_end + (band - text_h * scale) / 2, scale, {240, 240, 240});
  return c.take();
}

}  // namespace kl
