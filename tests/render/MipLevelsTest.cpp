#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/MipLevels.hpp"

namespace kl {
namespace {

using Pixels = std::vector<std::uint8_t>;

Pixels grey_ramp(int w, int h) {
  Pixels p;
  for (int i = 0; i < w * h; ++i) p.insert(p.end(), {std::uint8_t(i * 10), std::uint8_t(i * 10), std::uint8_t(i * 10), 255});
  return p;
}

TEST(MipLevels, HalvesEachSideAndAveragesTheTexelsAboveIt) {
  struct Case {
    int w, h, out_w, out_h;
    std::vector<int> grey;  // expected red channel, row by row
  };
  // Ramps of grey i * 10 by texel index; odd edges fold into their neighbours.
  const Case cases[] = {
      {2, 2, 1, 1, {15}},            // (0 + 10 + 20 + 30) / 4
      {4, 2, 2, 1, {25, 45}},        // 0,10,40,50 and 20,30,60,70
      {3, 1, 1, 1, {5}},             // a single row counts twice; the third texel has no partner
      {1, 4, 1, 2, {5, 25}},         // a single column likewise
      {1, 1, 1, 1, {0}},
  };
  for (const Case& c : cases) {
    Pixels in = grey_ramp(c.w, c.h);
    MipLevel out = next_mip_level(in.data(), c.w, c.h);
    ASSERT_EQ(out.width, c.out_w) << c.w << "x" << c.h;
    ASSERT_EQ(out.height, c.out_h) << c.w << "x" << c.h;
    ASSERT_EQ(out.rgba.size(), std::size_t(c.out_w * c.out_h * 4));
    for (std::size_t i = 0; i < c.grey.size(); ++i) {
      EXPECT_EQ(out.rgba[i * 4], c.grey[i]) << c.w << "x" << c.h << " texel " << i;
      EXPECT_EQ(out.rgba[i * 4 + 3], 255);
    }
  }
}

TEST(MipLevels, RoundsToNearestSoAFlatColourKeepsItsValueDownTheChain) {
  Pixels in;
  for (int i = 0; i < 5 * 3; ++i) in.insert(in.end(), {201, 3, 128, 77});
  int w = 5, h = 3, steps = 0;
  MipLevel level{w, h, in};
  while (level.width > 1 || level.height > 1) {
    level = next_mip_level(level.rgba.data(), level.width, level.height);
    ++steps;
  }
  EXPECT_EQ(steps, 2);  // 5x3, 2x1, 1x1: as many levels as the GPU makes
  EXPECT_EQ(level.rgba, (Pixels{201, 3, 128, 77}));
  // 1, 2, 2, 2 averages to 1.75: rounded, not truncated.
  Pixels mixed = {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(next_mip_level(mixed.data(), 2, 2).rgba[0], 2);
}

}  // namespace
}  // namespace kl
