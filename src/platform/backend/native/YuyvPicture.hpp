#pragma once
// Camera pictures in YUYV 4:2:2 (two pixels in four bytes: Y0 U Y1 V) turned into RGBA8.
#include "platform/EngineInternal.hpp"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kl {

class YuyvPicture {
 public:
  // `stride`: bytes from one row to the next (at least width × 2). BT.601, studio range.
  static void to_rgba(const std::uint8_t* yuyv, int width, int height, std::size_t stride, std::vector<std::uint8_t>& rgba);
};

}  // namespace kl
