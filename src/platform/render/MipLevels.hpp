#pragma once
// Mipmap levels made on the CPU. A software GPU (llvmpipe) builds mipmaps by compiling a blit
// shader on first use, which costs a tenth of a second at start-up; halving here costs a few
// milliseconds for a full-screen picture and gives the same box-filtered levels.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

namespace kl {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The next level of an RGBA8 picture: half the size in each direction (at least 1), each texel the
// mean of the 2x2 (or 2x1, 1x2 at an odd edge) texels above it.
MipLevel next_mip_level(const std::uint8_t* rgba, int width, int height);

}  // namespace kl
