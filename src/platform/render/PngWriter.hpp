#pragma once
// Writes RGBA8 pixels (top row first) as a PNG file: screenshots and test pictures.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

// The PNG file bytes of an image.
std::vector<std::uint8_t> encode_png(int width, int height, const std::vector<std::uint8_t>& rgba);
// Encodes and writes to `path` (a path of the machine, not of the project).
Status write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace kl
