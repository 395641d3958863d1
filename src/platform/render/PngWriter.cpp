/*
 * Encodes pixels to PNG bytes in memory through stb_image_write, which delivers its output to
 * append_bytes, then saves them with one write. An empty result from encode_png means failure, and
 * write_png turns it into an error.
 */
#include "platform/render/PngWriter.hpp"

#include <fstream>

// Kept private to this file, so that other users of the header (tools, tests) may have their own.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace kl {

namespace {

void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encode_png(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out;
  // stb reads width * 4 bytes for each row, so a shorter buffer is refused; surplus bytes are
  // ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return out;
  stbi_write_png_to_func(append_bytes, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

Status write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> bytes = encode_png(width, height, rgba);
  // Checked before opening, because opening truncates a file already there.
  if (bytes.empty()) return Error{path + ": cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture"};
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches a failed open too, as writing to an unopened stream sets its error state.
  if (!f) return Error{path + ": cannot write the file"};
  return {};
}

}  // namespace kl
