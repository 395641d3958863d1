/*
 * Checks how QuadBatcher turns a list of 2D quads into batches that each use one texture. The
 * tests fill a DrawList2D, pass it to add, call finish and then read the batches, vertices and
 * indices; clear empties the batcher for another frame. Batching may reorder quads only where they
 * do not overlap, and quads that would show nothing are dropped. Clipping is done by cutting
 * upright quads beforehand, or else left to a per-pixel test that the batcher has to ask for.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Random.hpp"
#include "platform/render/QuadBatcher.hpp"
#include "platform/render/Texture.hpp"
#include "support/QuadShapes.hpp"

namespace kl {
namespace {

using test::rect;

// Quads and batches are given bare pointers to these and the tests compare them by address, so
// this object has to stay alive while they are in use.
struct Textures {
  std::shared_ptr<Texture> a = Texture::from_pixels(1, 1, {255, 0, 0, 255});
  std::shared_ptr<Texture> b = Texture::from_pixels(1, 1, {0, 255, 0, 255});
  std::shared_ptr<Texture> c = Texture::from_pixels(1, 1, {0, 0, 255, 255});
};

// The quad numbers (list order) that cover a point, in the order the batches draw them.
std::vector<int> drawn_over(const QuadBatcher& b, Vec2 p) {
  std::vector<int> out;
  for (const Batch2D& batch : b.batches())
    for (std::uint32_t i = batch.first_index; i < batch.first_index + batch.index_count; i += 6) {
      // Six indices make a quad, the first being its top-left corner and the third its
      // bottom-right, so this lookup suits only upright quads that are not mirrored. Dividing an
      // index by 4 gives the quad's place among those kept, which equals its list number as long
      // as none was dropped.
      const Vertex2D& tl = b.vertices()[b.indices()[i]];
      const Vertex2D& br = b.vertices()[b.indices()[i + 2]];
      // The right and bottom edges are left out, so a point on the border of two touching quads
      // counts for one of them.
      if (p.x >= tl.position.x && p.x < br.position.x && p.y >= tl.position.y && p.y < br.position.y)
        out.push_back(static_cast<int>(b.indices()[i] / 4));
    }
  return out;
}

TEST(QuadBatcherTest, SameTextureQuadsShareABatchUnlessSomethingBetweenOverlapsThem) {
  Textures t;
  DrawList2D list;
  list.add(rect(0, 0, 10, 10, t.a.get()));     // 0
  list.add(rect(5, 5, 10, 10, t.b.get()));     // 1 over 0
  list.add(rect(100, 0, 10, 10, t.a.get()));   // 2 clear of 1: joins 0's batch
  list.add(rect(8, 8, 10, 10, t.a.get()));     // 3 over 1: must come after it
  list.add(rect(200, 0, 10, 10, nullptr));     // 4 plain colour
  list.add(rect(300, 0, 10, 10, nullptr));     // 5 joins 4
  QuadBatcher b;
  b.add(list);
  b.finish();
  // The batches hold quads 0 and 2, then 1, then 3, then 4 and 5. Had quad 3 joined the first
  // batch, it would be drawn beneath quad 1.
  ASSERT_EQ(b.batches().size(), 4u);
  EXPECT_EQ(b.batches()[0].texture, t.a.get());
  EXPECT_EQ(b.batches()[0].index_count, 12u) << "quads 0 and 2";
  EXPECT_EQ(b.batches()[1].texture, t.b.get());
  EXPECT_EQ(b.batches()[2].texture, t.a.get());
  EXPECT_EQ(b.batches()[2].index_count, 6u) << "quad 3 alone, after quad 1";
  EXPECT_EQ(b.batches()[3].texture, nullptr);
  EXPECT_EQ(b.batches()[3].index_count, 12u);
  // The point lies in 0 to 10 of quad 0, 5 to 15 of quad 1 and 8 to 18 of quad 3.
  EXPECT_EQ(drawn_over(b, Vec2(9, 9)), (std::vector<int>{0, 1, 3}));
}

TEST(QuadBatcherTest, AFullScreenOfInterleavedIconsTakesOneCallPerTexture) {
  // 500 elements that alternate between two atlases, like a GUI of labels and buttons.
  Textures t;
  DrawList2D list;
  // Quads of 50 x 39 stand in cells of 51 x 40, so none overlap and nothing keeps the 250 quads of
  // one texture apart.
  for (int i = 0; i < 500; ++i) list.add(rect(float(i % 25) * 51.0f, float(i / 25) * 40.0f, 50, 39, i % 2 ? t.a.get() : t.b.get()));
  QuadBatcher b;
  b.add(list);
  b.finish();
  EXPECT_EQ(b.batches().size(), 2u);
  EXPECT_EQ(b.vertices().size(), 2000u);
  EXPECT_EQ(b.indices().size(), 3000u);
}

TEST(QuadBatcherTest, AnyListDrawsInThePaintersOrderWhereQuadsOverlap) {
  Textures t;
  const Texture* texes[4] = {t.a.get(), t.b.get(), t.c.get(), nullptr};
  // The fixed seed makes a failing round fail again on the next run.
  Random random(7);
  for (int round = 0; round < 20; ++round) {
    DrawList2D list;
    int n = random.range(20, 200);
    for (int i = 0; i < n; ++i)
      list.add(rect(float(random.range(0, 90)), float(random.range(0, 90)), float(random.range(1, 30)), float(random.range(1, 30)),
                    texes[random.range(0, 3)]));
    QuadBatcher b;
    b.add(list);
    b.finish();
    // No quad reaches beyond 90 + 30 = 120, so this grid spans them all, with a sample at a pixel
    // centre every third pixel.
    for (int y = 0; y < 120; y += 3)
      for (int x = 0; x < 120; x += 3) {
        std::vector<int> got = drawn_over(b, Vec2(float(x) + 0.5f, float(y) + 0.5f));
        // Rising numbers at a point mean that later quads cover earlier ones there. The order of
        // quads that do not meet is free and is not checked.
        ASSERT_TRUE(std::is_sorted(got.begin(), got.end())) << "round " << round << " at " << x << ", " << y;
      }
  }
}

TEST(QuadBatcherTest, ClipsTravelWithTheVerticesAndHiddenQuadsAreDropped) {
  Textures t;
  DrawList2D list;
  // The clip is given as position and size, whereas the vertices carry its two corners: 10 + 30 =
  // 40 and 20 + 40 = 60.
  list.add(rect(0, 0, 100, 100, t.a.get(), Vec4(10, 20, 30, 40)));
  list.add(rect(0, 0, 100, 100, t.a.get(), Vec4(200, 200, 10, 10)));  // clipped away entirely
  Quad2D clear = rect(0, 0, 10, 10, t.a.get());
  clear.color.a = 0.0f;
  list.add(clear);
  Quad2D tinted = rect(50, 0, 10, 10, t.a.get());
  tinted.color = Vec4(1.0f, 0.5f, 0.0f, 1.0f);
  tinted.uv_min = Vec2(0.25f, 0.5f);
  tinted.uv_max = Vec2(0.75f, 1.0f);
  list.add(tinted);
  QuadBatcher b;
  b.add(list);
  b.finish();
  // Two of the four quads remain, as the one clipped away and the one with zero alpha are dropped.
  // The tinted quad therefore starts at vertex 4 and has its bottom-right corner at vertex 6.
  ASSERT_EQ(b.vertices().size(), 8u);
  EXPECT_EQ(b.vertices()[0].clip, Vec4(10, 20, 40, 60)) << "x0, y0, x1, y1";
  EXPECT_EQ(b.vertices()[4].color, pack_rgba8(Vec4(1.0f, 0.5f, 0.0f, 1.0f)));
  // 0.5 * 255 is 127.5, which rounds up to 128, or 0x80; alpha takes the highest byte.
  EXPECT_EQ(pack_rgba8(Vec4(1.0f, 0.5f, 0.0f, 1.0f)), 0xff0080ffu) << "red in the lowest byte";
  EXPECT_EQ(b.vertices()[4].uv, Vec2(0.25f, 0.5f));
  EXPECT_EQ(b.vertices()[6].uv, Vec2(0.75f, 1.0f));
  // The clip belongs to the vertices, so two quads with different clips can still share a batch.
  EXPECT_EQ(b.batches().size(), 1u);

  b.clear();
  b.finish();
  EXPECT_TRUE(b.batches().empty());
  EXPECT_TRUE(b.vertices().empty());
}

// The per-pixel clip test may be left out only when it would drop nothing: every quad inside its
// clip, reaching past it only where the viewport ends anyway, or upright and cut to it beforehand.
TEST(QuadBatcherTest, AsksForThePerPixelClipTestOnlyWhereAClipCutsAQuadThatIsNotUpright) {
  struct Case {
    const char* what;
    Quad2D quad;
    bool needs_test;
  };
  Textures t;
  const Vec4 screen(0, 0, 1280, 800);
  const Vec4 group(100, 100, 300, 200);  // a scroll view
  Quad2D turned = rect(80, 150, 50, 50, t.a.get(), group);
  // Lowering the two right-hand corners slants the top and bottom edges. The quad starts at x 80
  // and the group at 100, so the clip does cut it.
  turned.corners[1] += Vec2(0, 10);
  turned.corners[2] += Vec2(0, 10);
  const Case cases[] = {
      {"inside the screen", rect(10, 10, 100, 50, t.a.get(), screen), false},
      {"a full-screen picture", rect(0, 0, 1280, 800, t.a.get(), screen), false},
      {"past the right and bottom edges of the screen", rect(1200, 700, 200, 200, t.a.get(), screen), false},
      {"past the left edge of the screen", rect(-50, 10, 100, 50, t.a.get(), screen), false},
      {"inside a group", rect(150, 150, 50, 50, t.a.get(), group), false},
      {"upright, cut by a group's left edge", rect(80, 150, 50, 50, t.a.get(), group), false},
      {"upright, cut by a group's bottom edge", rect(150, 280, 50, 50, t.a.get(), group), false},
      {"turned, cut by a group's left edge", turned, true},
  };
  for (const Case& c : cases) {
    DrawList2D list;
    // An ordinary quad goes first, so the answer for the whole list hangs on the quad under test.
    list.add(rect(0, 0, 10, 10, t.b.get(), screen));
    list.add(c.quad);
    QuadBatcher b;
    b.set_viewport(1280, 800);
    b.add(list);
    b.finish();
    EXPECT_EQ(b.needs_clip_test(), c.needs_test) << c.what;
    b.clear();
    EXPECT_FALSE(b.needs_clip_test()) << c.what << ": a new frame starts without it";
  }
}

// An upright quad cut by its clip keeps the part inside, with the part of its picture that lay there.
TEST(QuadBatcherTest, CutsAnUprightQuadAndItsPictureToTheClip) {
  struct Case {
    const char* what;
    Quad2D quad;
    Vec2 top_left, bottom_right, uv_min, uv_max;
  };
  Textures t;
  const Vec4 group(100, 100, 200, 100);  // x 100..300, y 100..200
  Quad2D mirrored = rect(250, 150, 100, 100, t.a.get(), group);  // drawn right to left
  // Swapping left and right corners puts corner 0 at 350, 150 and corner 2 at 250, 250, while the
  // picture still runs from corner 0 to corner 2. Cut at x 300, it starts halfway, at u 0.5.
  std::swap(mirrored.corners[0], mirrored.corners[1]);
  std::swap(mirrored.corners[2], mirrored.corners[3]);
  Quad2D flipped_picture = rect(80, 120, 40, 40, t.a.get(), group);
  flipped_picture.uv_min = Vec2(1.0f, 0.0f);
  flipped_picture.uv_max = Vec2(0.0f, 1.0f);
  // The picture is cut in proportion. The first quad spans 80 to 120 and loses everything left of
  // 100, so u starts at 20 / 40 = 0.5. The second spans 50 to 250 and keeps 100 to 200, so v runs
  // from 0.25 to 0.75. In the last, 101 to 200 of a quad from 80 to 280 gives 21 / 200 = 0.105 and
  // 120 / 200 = 0.6.
  const Case cases[] = {
      {"left edge", rect(80, 150, 40, 20, t.a.get(), group), {100, 150}, {120, 170}, {0.5f, 0.0f}, {1.0f, 1.0f}},
      {"top and bottom", rect(150, 50, 10, 200, t.a.get(), group), {150, 100}, {160, 200}, {0.0f, 0.25f}, {1.0f, 0.75f}},
      // Corners keep their order (top-left first is now the top-right on screen).
      {"mirrored, right and bottom", mirrored, {300, 150}, {250, 200}, {0.5f, 0.0f}, {1.0f, 0.5f}},
      {"picture flipped, left edge", flipped_picture, {100, 120}, {120, 160}, {0.5f, 0.0f}, {0.0f, 1.0f}},
      // Pixel 100 (centre 100.5) lies left of 100.7, pixel 200 (centre 200.5) not left of 200.5:
      // both are dropped, as the per-pixel test drops them.
      {"a clip off the pixel edges", rect(80, 150, 200, 20, t.a.get(), Vec4(100.7f, 100, 99.8f, 100)), {101, 150},
       {200, 170}, {0.105f, 0.0f}, {0.6f, 1.0f}},
  };
  for (const Case& c : cases) {
    DrawList2D list;
    list.add(c.quad);
    QuadBatcher b;
    b.add(list);
    b.finish();
    ASSERT_EQ(b.vertices().size(), 4u) << c.what;
    const Vertex2D* v = b.vertices().data();
    EXPECT_EQ(v[0].position, c.top_left) << c.what;
    EXPECT_EQ(v[2].position, c.bottom_right) << c.what;
    // The other two corners have to follow the cut as well, or the quad would no longer be
    // upright.
    EXPECT_EQ(v[1].position, Vec2(c.bottom_right.x, c.top_left.y)) << c.what;
    EXPECT_EQ(v[3].position, Vec2(c.top_left.x, c.bottom_right.y)) << c.what;
    EXPECT_NEAR(v[0].uv.x, c.uv_min.x, 1e-6f) << c.what;
    EXPECT_NEAR(v[0].uv.y, c.uv_min.y, 1e-6f) << c.what;
    EXPECT_NEAR(v[2].uv.x, c.uv_max.x, 1e-6f) << c.what;
    EXPECT_NEAR(v[2].uv.y, c.uv_max.y, 1e-6f) << c.what;
    EXPECT_FALSE(b.needs_clip_test()) << c.what;
  }
  DrawList2D outside;
  // This quad ends at 60 on both axes, and the group begins at 100.
  outside.add(rect(10, 10, 50, 50, t.a.get(), group));
  QuadBatcher b;
  b.add(outside);
  b.finish();
  EXPECT_TRUE(b.vertices().empty()) << "nothing of it inside its clip: not drawn";
}

}  // namespace
}  // namespace kl
