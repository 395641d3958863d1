/*
 * Turns rows of YUYV into opaque RGBA8 with whole-number arithmetic: to_rgba() walks the pixel
 * pairs, and put() computes one pixel from its own brightness and the colour the pair shares.
 */
#include "platform/backend/native/YuyvPicture.hpp"

namespace kl {

namespace {
std::uint8_t clamp8(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

void put(std::uint8_t* out, int y, int d, int e) {
  // The factors are scaled by 256, and 128 rounds before the shift. Without colour (d = e = 0), y
  // = 16 gives 0 and y = 235 gives (65262 + 128) >> 8 = 255.
  const int c = 298 * (y - 16);
  out[0] = clamp8((c + 409 * e + 128) >> 8);
  out[1] = clamp8((c - 100 * d - 208 * e + 128) >> 8);
  out[2] = clamp8((c + 516 * d + 128) >> 8);
  out[3] = 255;
}
}  // namespace

void YuyvPicture::to_rgba(const std::uint8_t* yuyv, int width, int height, std::size_t stride, std::vector<std::uint8_t>& rgba) {
  const std::size_t w = static_cast<std::size_t>(width);
  rgba.resize(w * static_cast<std::size_t>(height) * 4);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* in = yuyv + static_cast<std::size_t>(row) * stride;
    std::uint8_t* out = rgba.data() + static_cast<std::size_t>(row) * w * 4;
    for (std::size_t x = 0; x < w; x += 2, in += 4) {
      const int d = in[1] - 128, e = in[3] - 128;
      put(out + x * 4, in[0], d, e);
      if (x + 1 < w) put(out + (x + 1) * 4, in[2], d, e);
    }
  }
}

}  // namespace kl
