/*
 * Walks the chunks of a PNG once, collecting size, palette and compressed data, then inflates the
 * rows with stb_image's zlib decoder, undoes their filters in place and looks each index up in the
 * palette. Chunk order matters: header first, palette before alpha and data. A mismatch on the way
 * returns false with the output empty, so the caller can try another decoder on the same bytes.
 */
#include "platform/render/PalettePng.hpp"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#define STBI_NO_STDIO
#include <stb_image.h>

namespace kl {

namespace {

// PNG stores its numbers with the high byte first; building them by shifts works on any machine
// and at any alignment.
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

bool is(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Predicts a byte from left (a), up (b) and corner (c): the one closest to a + b - c wins, ties
// going to a, then b. With 10, 20 and 10 the estimate is 20, so b is returned.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the row filters in place: `rows` holds `height` rows of a filter byte and `width` bytes.
bool unfilter(std::uint8_t* rows, std::size_t width, std::size_t height) {
  // Rows must be undone from the top down, because filters 2, 3 and 4 add bytes of the finished
  // row above.
  const std::uint8_t* prior = nullptr;  // the row above, already undone; none for the first
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = rows + y * (width + 1);
    const std::uint8_t filter = row[0];
    std::uint8_t* cur = row + 1;
    switch (filter) {
      case 0:
        break;
      case 1:
        // One byte is one pixel here, so the left neighbour is one byte back; the first byte has
        // none and stays as it is. Sums wrap at 256, as the filters expect.
        for (std::size_t x = 1; x < width; ++x) cur[x] = static_cast<std::uint8_t>(cur[x] + cur[x - 1]);
        break;
      case 2:
        if (prior)
          for (std::size_t x = 0; x < width; ++x) cur[x] = static_cast<std::uint8_t>(cur[x] + prior[x]);
        break;
      case 3:
        for (std::size_t x = 0; x < width; ++x) {
          const int left = x > 0 ? cur[x - 1] : 0, up = prior ? prior[x] : 0;
          // The mean is taken in int, so left + up can pass 255 before halving.
          cur[x] = static_cast<std::uint8_t>(cur[x] + ((left + up) >> 1));
        }
        break;
      case 4:
        for (std::size_t x = 0; x < width; ++x) {
          const int left = x > 0 ? cur[x - 1] : 0, up = prior ? prior[x] : 0, corner = prior && x > 0 ? prior[x - 1] : 0;
          cur[x] = static_cast<std::uint8_t>(cur[x] + paeth(left, up, corner));
        }
        break;
      default:
        return false;
    }
    prior = cur;
  }
  return true;
}

// Lets unique_ptr release the buffer that stb allocated, on early returns too.
struct FreeWithStb {
  void operator()(char* p) const { stbi_image_free(p); }
};

}  // namespace

bool decode_palette_png(const std::uint8_t* png, std::size_t size, std::vector<std::uint8_t>& rgba) {
  rgba.clear();
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 8 || std::memcmp(png, kSignature, 8) != 0) return false;
  std::size_t width = 0, height = 0;
  std::array<std::uint8_t, 256 * 4> palette{};
  std::size_t palette_size = 0;
  bool header = false, ended = false;
  const std::uint8_t* single_data = nullptr;  // most files have one data chunk: read it in place
  std::size_t single_size = 0;
  std::vector<std::uint8_t> joined;            // the data chunks of a file with several
  int data_chunks = 0;
  for (std::size_t at = 8; !ended;) {
    // Twelve bytes are the least a chunk takes: length, type and checksum. The check on length
    // below keeps `at` within `size`, so this subtraction cannot wrap.
    if (size - at < 12) return false;
    const std::size_t length = be32(png + at);
    const std::uint8_t* type = png + at + 4;
    const std::uint8_t* body = png + at + 8;
    if (length > size - at - 12) return false;
    if (!header) {
      // The header comes first: 8-bit palette, the standard compression and filters, no interlace.
      if (!is(type, "IHDR") || length != 13 || body[8] != 8 || body[9] != 3 || body[10] != 0 || body[11] != 0 ||
          body[12] != 0)
        return false;
      width = be32(body);
      height = be32(body + 4);
      if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
      header = true;
    } else if (is(type, "PLTE")) {
      // A palette is taken once and before any data, in whole RGB triples, 256 at most.
      if (palette_size || data_chunks || length == 0 || length % 3 != 0 || length > 256 * 3) return false;
      palette_size = length / 3;
      for (std::size_t i = 0; i < palette_size; ++i) {
        std::memcpy(&palette[i * 4], body + i * 3, 3);
        palette[i * 4 + 3] = 255;
      }
    } else if (is(type, "tRNS")) {
      if (!palette_size || data_chunks || length > palette_size) return false;
      // May be shorter than the palette: the remaining entries keep the 255 set with their
      // colours.
      for (std::size_t i = 0; i < length; ++i) palette[i * 4 + 3] = body[i];
    } else if (is(type, "IDAT")) {
      if (!palette_size) return false;
      if (data_chunks++ == 0) {
        single_data = body;
        single_size = length;
      } else {
        // The counter has already moved on, so 2 means the second chunk: only now is the first one
        // copied, ahead of it.
        if (data_chunks == 2) joined.assign(single_data, single_data + single_size);
        joined.insert(joined.end(), body, body + length);
      }
    } else if (is(type, "IEND")) {
      ended = true;
    } else if (!(type[0] & 0x20)) {
      return false;  // a critical chunk we do not know
    }
    at += length + 12;
  }
  if (!data_chunks) return false;
  const std::uint8_t* data = data_chunks == 1 ? single_data : joined.data();
  const std::size_t data_size = data_chunks == 1 ? single_size : joined.size();
  // Each row has one filter byte before its indices: 3x2 pixels take 2 * (3 + 1) = 8 bytes. The
  // 16384 limit on both sides keeps this within the int that stb takes.
  const std::size_t rows_size = height * (width + 1);
  int inflated = 0;
  std::unique_ptr<char, FreeWithStb> rows(stbi_zlib_decode_malloc_guesssize_headerflag(
      reinterpret_cast<const char*>(data), static_cast<int>(data_size), static_cast<int>(rows_size), &inflated, 1));
  // Exactly this many bytes are needed, since unfilter walks every row in full.
  if (!rows || static_cast<std::size_t>(inflated) != rows_size) return false;
  auto* filtered = reinterpret_cast<std::uint8_t*>(rows.get());
  if (!unfilter(filtered, width, height)) return false;
  // Every index must name a colour of the palette.
  rgba.resize(width * height * 4);
  std::uint8_t* out = rgba.data();
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* index = filtered + y * (width + 1) + 1;
    for (std::size_t x = 0; x < width; ++x, out += 4) {
      if (index[x] >= palette_size) {
        // Earlier pixels are already written, so they are dropped to keep the promise of an empty
        // result.
        rgba.clear();
        return false;
      }
      std::memcpy(out, &palette[static_cast<std::size_t>(index[x]) * 4], 4);
    }
  }
  return true;
}

}  // namespace kl
