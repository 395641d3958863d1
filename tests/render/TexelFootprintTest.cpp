#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/render/QuadBatcher.hpp"
#include "platform/render/TexelFootprint.hpp"
#include "platform/render/Texture.hpp"
#include "support/QuadShapes.hpp"

namespace kl {
namespace {

using test::rect;

// A picture of `w` x `h` texels, transparent but for the box x0..x1-1, y0..y1-1.
std::shared_ptr<Texture> picture(int w, int h, TexelBox opaque = {0, 0, 1 << 20, 1 << 20}) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 200);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<std::size_t>((y * w + x) * 4 + 3)] = x >= opaque.x0 && x < opaque.x1 && y >= opaque.y0 && y < opaque.y1 ? 255 : 0;
  return Texture::from_pixels(w, h, std::move(px));
}

TEST(TexelFootprintTest, AGuiQuadTakesTheCheapestFilterThatDrawsTheSamePixels) {
  auto pic = picture(100, 50);
  auto atlas = picture(256, 256);
  struct Case {
    const char* what;
    Quad2D quad;
    TexelFilter filter;
  };
  Quad2D cell = rect(40, 60, 32, 16, atlas.get());
  cell.uv_min = Vec2(64.0f / 256.0f, 32.0f / 256.0f);
  cell.uv_max = cell.uv_min + Vec2(32.0f / 256.0f, 16.0f / 256.0f);
  Quad2D cell_off_texel = cell;
  cell_off_texel.uv_min.x += 0.5f / 256.0f;
  cell_off_texel.uv_max.x += 0.5f / 256.0f;
  Quad2D mirrored = rect(10, 10, 100, 50, pic.get());
  std::swap(mirrored.uv_min.x, mirrored.uv_max.x);
  Quad2D turned = rect(0, 0, 100, 50, pic.get());
  const float c = std::sqrt(0.5f);
  turned.corners[1] = Vec2(100 * c, 100 * c);
  turned.corners[3] = Vec2(-50 * c, 50 * c);
  turned.corners[2] = turned.corners[1] + turned.corners[3];
  const Case cases[] = {
      {"at its size on whole pixels", rect(10, 20, 100, 50, pic.get()), TexelFilter::nearest},
      {"an atlas cell at its size", cell, TexelFilter::nearest},
      {"mirrored at its size", mirrored, TexelFilter::nearest},
      {"half a pixel off", rect(10.5f, 20, 100, 50, pic.get()), TexelFilter::bilinear},
      {"half a texel off", cell_off_texel, TexelFilter::bilinear},
      {"twice its size", rect(0, 0, 200, 100, pic.get()), TexelFilter::bilinear},
      {"turned 45 degrees at its size", turned, TexelFilter::bilinear},
      {"a little smaller", rect(0, 0, 90, 45, pic.get()), TexelFilter::trilinear},
      {"squeezed one way only", rect(0, 0, 200, 25, pic.get()), TexelFilter::trilinear},
      {"no picture", rect(0, 0, 7.3f, 9.1f, nullptr), TexelFilter::nearest},
  };
  for (const Case& k : cases) EXPECT_EQ(quad_filter(k.quad), k.filter) << k.what;
}

TEST(TexelFootprintTest, QuadsShrinkToTheVisiblePartOfTheirPictureWithRoomForTheFilter) {
  auto pic = picture(16, 8, {4, 2, 8, 6});
  const auto* px = pic->pixels().data();
  const TexelBox box = visible_texels(px, 16, 8);
  EXPECT_EQ(box.x0, 4);
  EXPECT_EQ(box.y0, 2);
  EXPECT_EQ(box.x1, 8);
  EXPECT_EQ(box.y1, 6);

  // At its size: one texel of margin, texels still on the same pixels.
  Quad2D q = rect(100, 200, 16, 8, pic.get());
  ASSERT_TRUE(trim_to_visible(q, box));
  EXPECT_NEAR(q.corners[0].x, 103.0f, 1e-4f);
  EXPECT_NEAR(q.corners[0].y, 201.0f, 1e-4f);
  EXPECT_NEAR(q.corners[2].x, 109.0f, 1e-4f);
  EXPECT_NEAR(q.corners[2].y, 207.0f, 1e-4f);
  EXPECT_NEAR(q.uv_min.x, 3.0f / 16.0f, 1e-6f);
  EXPECT_NEAR(q.uv_max.y, 7.0f / 8.0f, 1e-6f);
  EXPECT_EQ(quad_filter(q), TexelFilter::nearest);

  // Mirrored, the cut follows the picture, not the screen.
  Quad2D m = rect(0, 0, 16, 8, pic.get());
  std::swap(m.uv_min.x, m.uv_max.x);
  ASSERT_TRUE(trim_to_visible(m, box));
  EXPECT_NEAR(m.corners[0].x, 16.0f - 9.0f, 1e-4f);
  EXPECT_NEAR(m.uv_min.x, 9.0f / 16.0f, 1e-6f);

  // Drawn at a quarter of its size mip levels are read: a wider margin, here the whole quad.
  Quad2D small = rect(0, 0, 4, 2, pic.get());
  ASSERT_TRUE(trim_to_visible(small, box));
  EXPECT_EQ(small.corners[2], Vec2(4, 2));

  // Nothing visible: dropped. A quad that is no parallelogram is left as it is.
  auto clear = picture(8, 8, {0, 0, 0, 0});
  Quad2D gone = rect(0, 0, 8, 8, clear.get());
  EXPECT_FALSE(trim_to_visible(gone, visible_texels(clear->pixels().data(), 8, 8)));
  Quad2D kite = rect(0, 0, 16, 8, pic.get());
  kite.corners[2] = Vec2(30, 30);
  Quad2D kept = kite;
  ASSERT_TRUE(trim_to_visible(kept, box));
  EXPECT_EQ(kept.corners[0], kite.corners[0]);
  EXPECT_EQ(kept.corners[2], kite.corners[2]);
}

TEST(TexelFootprintTest, TheBatcherCutsAndDropsQuadsAndKeepsEachBatchsMostDemandingFilter) {
  auto bar = picture(64, 32, {0, 8, 64, 12});
  auto clear = picture(8, 8, {0, 0, 0, 0});
  std::map<const Texture*, TexelBox> boxes = {{bar.get(), visible_texels(bar->pixels().data(), 64, 32)},
                                              {clear.get(), TexelBox{}}};
  QuadBatcher b;
  b.set_visible_texels([&](const Texture* t) { return &boxes.at(t); });
  DrawList2D list;
  list.add(rect(0, 0, 64, 32, bar.get()));       // at its size: cut to rows 7..12
  list.add(rect(0, 100, 32, 16, bar.get()));     // smaller: the batch needs mip levels
  list.add(rect(300, 300, 8, 8, clear.get()));   // nothing to show
  b.add(list);
  b.finish();
  ASSERT_EQ(b.batches().size(), 1u);
  EXPECT_EQ(b.batches()[0].filter, TexelFilter::trilinear);
  ASSERT_EQ(b.vertices().size(), 8u);
  EXPECT_NEAR(b.vertices()[0].position.y, 7.0f, 1e-4f);
  EXPECT_NEAR(b.vertices()[2].position.y, 13.0f, 1e-4f);
}

// Two walls facing an orthographic camera that shows 100 x 100 units on 100 x 100 pixels, and a
// floor seen almost edge-on.
MeshData walls_and_floor() {
  MeshData m;
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, float uv_span) {
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (auto [p, uv] : {std::pair{a, Vec2(0, 0)}, {b, Vec2(uv_span, 0)}, {c, Vec2(uv_span, uv_span)}, {d, Vec2(0, uv_span)}}) {
      Vertex v;
      v.position = p;
      v.uv = uv;
      m.vertices.push_back(v);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  };
  quad(Vec3(-40, 0, 30), Vec3(0, 0, 30), Vec3(0, 40, 30), Vec3(-40, 40, 30), 0.25f);  // far wall: 16 texels on 40 pixels
  quad(Vec3(0, 0, 10), Vec3(40, 0, 10), Vec3(40, 40, 10), Vec3(0, 40, 10), 0.25f);    // near wall, likewise
  quad(Vec3(-40, -10, 0), Vec3(40, -10, 0), Vec3(40, -9, 40), Vec3(-40, -9, 40), 1.0f);  // floor: 64 texels on 1 pixel
  quad(Vec3(0, 50, 5), Vec3(40, 50, 5), Vec3(40, 90, 5), Vec3(0, 90, 5), 4.0f);        // 256 texels on 40 pixels
  return m;
}

TEST(TexelFootprintTest, MeshTrianglesSplitIntoThoseThatNeedMipLevelsAndThoseThatDoNotEachNearestFirst) {
  MeshData m = walls_and_floor();
  const Mat4 clip = glm::orthoLH(-50.0f, 50.0f, -50.0f, 50.0f, -100.0f, 100.0f);
  TriangleOrder order;
  order_triangles_for_filter(m, clip, Vec2(100, 100), Vec2(64, 64), order);
  ASSERT_EQ(order.indices.size(), m.indices.size());
  EXPECT_EQ(order.sharp_count, 12u) << "the two walls";
  // The near wall (vertices 4..7) before the far one, then the nearer of the minified ones.
  auto triangle_of = [&](std::size_t k) { return order.indices[k * 3] / 4; };
  EXPECT_EQ(triangle_of(0), 1u);
  EXPECT_EQ(triangle_of(1), 1u);
  EXPECT_EQ(triangle_of(2), 0u);
  EXPECT_EQ(triangle_of(4), 3u) << "z 5 before the floor's 0 to 40";

  // A picture four times the size minifies everything.
  order_triangles_for_filter(m, clip, Vec2(100, 100), Vec2(256, 256), order);
  EXPECT_EQ(order.sharp_count, 0u);
}

TEST(TexelFootprintTest, AMovingMeshNeedsMipLevelsWhenAnyPartCouldBeDrawnSmallerThanItsTexels) {
  MeshData body;
  for (auto [p, uv] : {std::pair{Vec3(0, 0, 0), Vec2(0, 0)}, {Vec3(10, 0, 0), Vec2(1, 0)}, {Vec3(0, 10, 0), Vec2(0, 1)}}) {
    Vertex v;
    v.position = p;
    v.uv = uv;
    body.vertices.push_back(v);
  }
  body.indices = {0, 1, 2};
  const Mat4 clip = glm::orthoLH(-50.0f, 50.0f, -50.0f, 50.0f, -100.0f, 100.0f);  // one pixel per unit
  EXPECT_FALSE(mesh_needs_mips(body, clip, Vec2(100, 100), Vec2(4, 4))) << "4 texels on 10 pixels, face-on";
  EXPECT_TRUE(mesh_needs_mips(body, clip, Vec2(100, 100), Vec2(8, 8))) << "8 on 10: smaller once it turns 60 degrees";
  EXPECT_TRUE(mesh_needs_mips(body, clip, Vec2(10, 10), Vec2(4, 4))) << "the same on a screen a tenth the size";
}

}  // namespace
}  // namespace kl
