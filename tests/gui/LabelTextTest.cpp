// Text drawing: glyphs rasterised at the size they show on screen (one texel per pixel, also at 2x),
// alignment, line breaks, wrapping, UTF-8, and the two faces.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gui/GuiTestSupport.hpp"
#include "platform/render/TexelFootprint.hpp"

namespace kl::test {
namespace {

struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  int count = 0;
};

bool is_glyph(GuiHarness& h, const Quad2D& q) {
  GlyphAtlas& atlas = h.gui_system().glyphs();
  for (int i = 0; i < atlas.page_count(); ++i)
    if (q.texture == atlas.page_texture(i)) return true;
  return false;
}

std::vector<Quad2D> glyphs(GuiHarness& h) {
  std::vector<Quad2D> out;
  for (const Quad2D& q : h.gui_system().draw_list().quads())
    if (is_glyph(h, q)) out.push_back(q);
  return out;
}

Box bounds(const std::vector<Quad2D>& qs) {
  Box b;
  for (const Quad2D& q : qs) {
    b.x0 = std::min(b.x0, q.corners[0].x);
    b.y0 = std::min(b.y0, q.corners[0].y);
    b.x1 = std::max(b.x1, q.corners[2].x);
    b.y1 = std::max(b.y1, q.corners[2].y);
    ++b.count;
  }
  return b;
}

std::shared_ptr<SkinStyle> style_of(TextAlignment a, float size, FontFace face = FontFace::body) {
  auto s = std::make_shared<SkinStyle>();
  s->name = "test";
  s->alignment = a;
  s->font_size = size;
  s->font = face;
  return s;
}

bool fonts_installed() { return std::filesystem::exists(FontLibrary::fallback_path()); }

TEST(LabelText, CrispAtTwiceTheScale) {
  if (!fonts_installed()) GTEST_SKIP() << "no fonts installed";
  auto style = style_of(TextAlignment::upper_left, 20);
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    GuiHarness h(static_cast<int>(1280 * scale), static_cast<int>(800 * scale));
    h.load_probes({[&](Gui& gui) {
      gui.set_matrix(glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f)));
      gui.label(Rect(100.3f, 50.6f, 400, 100), "Kickline", style.get());
    }});
    h.frames(1);
    auto qs = glyphs(h);
    ASSERT_EQ(qs.size(), 8u);
    for (const Quad2D& q : qs) {
      // Whole-pixel corners, and one atlas texel to one screen pixel: no bitmap was stretched.
      EXPECT_EQ(q.corners[0].x, std::round(q.corners[0].x));
      EXPECT_EQ(q.corners[0].y, std::round(q.corners[0].y));
      EXPECT_FLOAT_EQ((q.uv_max.x - q.uv_min.x) * GlyphAtlas::kPageWidth, q.corners[2].x - q.corners[0].x);
      EXPECT_FLOAT_EQ((q.uv_max.y - q.uv_min.y) * GlyphAtlas::kPageHeight, q.corners[2].y - q.corners[0].y);
    }
    Box b = bounds(qs);
    // The cap height of a 20-pixel body face is about 14 pixels, times the scale.
    EXPECT_NEAR(b.y1 - b.y0, 15.0f * scale, 3.0f * scale);
    EXPECT_NEAR(b.x0, 100.3f * scale, 2.0f * scale);
  }
}

TEST(LabelText, AlignmentInsideTheRectangle) {
  if (!fonts_installed()) GTEST_SKIP() << "no fonts installed";
  const Rect r(200, 100, 400, 200);
  struct Case {
    TextAlignment a;
    int column, row;  // 0 start, 1 centre, 2 end
  };
  const Case cases[] = {{TextAlignment::upper_left, 0, 0}, {TextAlignment::middle_center, 1, 1},
                        {TextAlignment::lower_right, 2, 2}, {TextAlignment::upper_right, 2, 0},
                        {TextAlignment::middle_left, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(alignment_name(c.a)));
    GuiHarness h;
    auto style = style_of(c.a, 32);
    h.load_probes({[&](Gui& gui) { gui.label(r, "VS", style.get()); }});
    h.frames(1);
    Box b = bounds(glyphs(h));
    ASSERT_EQ(b.count, 2);
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    const float seen_x = c.column == 0 ? b.x0 : c.column == 1 ? cx : b.x1;
    const float want_x = c.column == 0 ? r.x : c.column == 1 ? r.center().x : r.x_max();
    EXPECT_NEAR(seen_x, want_x, 4.0f);
    // Lines sit in a box of ascent to descent, so glyphs keep a little room above and below capitals.
    const float seen_y = c.row == 0 ? b.y0 : c.row == 1 ? cy : b.y1;
    const float want_y = c.row == 0 ? r.y : c.row == 1 ? r.center().y : r.y_max();
    EXPECT_NEAR(seen_y, want_y, 12.0f);
    EXPECT_GT(b.x0, r.x - 1);
    EXPECT_LT(b.x1, r.x_max() + 1);
  }
}

TEST(LabelText, LineBreaksWrappingAndUtf8) {
  if (!fonts_installed()) GTEST_SKIP() << "no fonts installed";
  GuiHarness h;
  auto style = style_of(TextAlignment::upper_left, 20);
  std::string text;
  h.load_probes({[&](Gui& gui) { gui.label(Rect(0, 0, 300, 400), text, style.get()); }});
  auto rows = [&]() {
    std::vector<float> tops;
    for (const Quad2D& q : glyphs(h)) {
      float base = q.corners[2].y;  // bottoms of capitals share the baseline
      if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::fabs(t - base) < 8; })) tops.push_back(base);
    }
    return tops.size();
  };
  text = "Fighting is not Easy\nYou need some more Practice";
  h.frames(1);
  EXPECT_EQ(rows(), 2u);
  text = "FIGHTING IS NOT EASY YOU NEED SOME MORE PRACTICE FIGHTING IS NOT EASY";  // wider than 300
  h.frames(1);
  EXPECT_GE(rows(), 3u);
  EXPECT_LE(bounds(glyphs(h)).x1, 300.5f);
  text = "\xC3\x9C\xE2\x82\xAC";  // "Ü€": two code points, five bytes
  h.frames(1);
  EXPECT_EQ(glyphs(h).size(), 2u);
  text = "A\xFFZ";  // a stray byte is one replacement character, not a stop
  h.frames(1);
  EXPECT_EQ(glyphs(h).size(), 3u);
}

TEST(LabelText, DisplayAndBodyFaces) {
  if (!std::filesystem::exists(FontLibrary::display_paths()[0]) ||
      !std::filesystem::exists(FontLibrary::body_paths()[0]))
    GTEST_SKIP() << "fonts-bebas-neue or fonts-roboto missing";
  GuiHarness h;
  NativeFileSystem files;
  FontLibrary fonts(&files, nullptr);
  EXPECT_NE(fonts.chain(FontFace::display).front()->label().find("BebasNeue-Regular.otf"), std::string::npos);
  EXPECT_NE(fonts.chain(FontFace::body).front()->label().find("Roboto-Regular.ttf"), std::string::npos);
  // Bebas Neue (CFF outlines) draws the same text narrower than Roboto.
  auto display = style_of(TextAlignment::upper_left, 40, FontFace::display);
  auto body = style_of(TextAlignment::upper_left, 40, FontFace::body);
  float widths[2] = {0, 0};
  int which = 0;
  h.load_probes({[&](Gui& gui) { gui.label(Rect(0, 0, 800, 100), "ROUND ONE", which ? body.get() : display.get()); }});
  for (which = 0; which < 2; ++which) {
    h.frames(1);
    Box b = bounds(glyphs(h));
    EXPECT_EQ(b.count, 8);
    widths[which] = b.x1 - b.x0;
  }
  EXPECT_LT(widths[0], widths[1] * 0.85f);
}

// A renderer trims glyph quads to where a page shows anything: the atlas tells it where it wrote,
// which must be exactly what a look at every texel of the page finds, text after text.
TEST(LabelText, TheAtlasKnowsWhereItsPagesShowAnything) {
  if (!fonts_installed()) GTEST_SKIP() << "no fonts installed";
  GuiHarness h;
  auto small = style_of(TextAlignment::upper_left, 14);
  auto large = style_of(TextAlignment::middle_center, 90);
  const char* text = "A";
  h.load_probes({[&](Gui& gui) {
    gui.label(Rect(10, 10, 600, 60), text, small.get());
    gui.label(Rect(10, 200, 1200, 400), text, large.get());
  }});
  for (const char* t : {"A", "Kickline: round one", "j,_'~ |"}) {
    SCOPED_TRACE(t);
    text = t;
    h.frames(1);
    GlyphAtlas& atlas = h.gui_system().glyphs();
    ASSERT_GT(atlas.page_count(), 0);
    for (int i = 0; i < atlas.page_count(); ++i) {
      const Texture* page = atlas.page_texture(i);
      const TexelBox* known = page->known_visible_texels();
      ASSERT_NE(known, nullptr);
      const TexelBox scanned = visible_texels(page->pixels().data(), page->width(), page->height());
      EXPECT_FALSE(scanned.empty());
      EXPECT_EQ(known->x0, scanned.x0);
      EXPECT_EQ(known->y0, scanned.y0);
      EXPECT_EQ(known->x1, scanned.x1);
      EXPECT_EQ(known->y1, scanned.y1);
    }
  }
}

}  // namespace
}  // namespace kl::test
