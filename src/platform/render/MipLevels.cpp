/*
 * Halves an RGBA8 picture by averaging blocks of four texels, channel by channel. A caller builds
 * a whole chain by feeding each result back in, down to 1x1.
 */
#include "platform/render/MipLevels.hpp"

#include <algorithm>
#include <cstddef>

namespace kl {

MipLevel next_mip_level(const std::uint8_t* rgba, int width, int height) {
  MipLevel out;
  // Halving rounds down but stops at 1: a 5x1 picture gives 2x1.
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::uint8_t* dst = out.rgba.data();
  for (int y = 0; y < out.height; ++y) {
    // An odd last row or column of a 1-texel side folds into its neighbour: sample it twice.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    const std::uint8_t* top = rgba + static_cast<std::size_t>(y0) * row;
    const std::uint8_t* bottom = rgba + static_cast<std::size_t>(y1) * row;
    for (int x = 0; x < out.width; ++x) {
      const std::size_t x0 = static_cast<std::size_t>(std::min(2 * x, width - 1)) * 4;
      const std::size_t x1 = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * 4;
      for (int c = 0; c < 4; ++c) {
        // Adding 2 before dividing by 4 rounds to nearest: a sum of 6 gives 2, not 1.
        const unsigned sum = top[x0 + c] + top[x1 + c] + bottom[x0 + c] + bottom[x1 + c];
        *dst++ = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace kl
