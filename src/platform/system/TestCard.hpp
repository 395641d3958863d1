#pragma once
// The still picture shown where a camera picture would be when there is no camera: colour bars,
// a circle and the words "NO CAMERA".
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

namespace kl {

class TestCard {
 public:
  // RGBA8 pixels, rows top first, of a width × height card (each at least 1).
  static std::vector<std::uint8_t> make(int width, int height);
};

}  // namespace kl
