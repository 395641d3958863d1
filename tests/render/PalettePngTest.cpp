// Palette PNGs decode straight to RGBA8, texel for texel what the general decoder makes of them;
// every other kind of file, and any file that is not quite right, is left to the general decoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STBI_NO_STDIO
#include <stb_image.h>

#include "platform/render/PalettePng.hpp"
#include "platform/render/TexelFootprint.hpp"
#include "platform/render/Texture.hpp"

namespace kl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v with its highest byte first, the order PNG lengths and checksums and the zlib trailer
// use: 258 becomes 0, 0, 1, 2.
void put32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// The CRC-32 that closes each PNG chunk, worked out bit by bit: the register starts as all ones
// and is inverted at the end.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

// The length counts the body alone, while the checksum covers type and body; that is why the start
// is noted only after the length is written. type must point to at least four characters.
void chunk(Bytes& png, const char* type, const Bytes& body) {
  put32(png, static_cast<std::uint32_t>(body.size()));
  const std::size_t from = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  put32(png, crc32(png.data() + from, png.size() - from));
}

// A zlib stream of stored (uncompressed) blocks.
Bytes zlib_stored(const Bytes& data) {
  Bytes z = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs once even for empty data, because a stream needs a final block.
  do {
    const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
    // Bit 0 marks the last block and the two bits above it, both 0, mean stored. 70000 bytes give
    // a block of 65535 headed 0 and one of 4465 headed 1.
    z.push_back(at + n == data.size() ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    // The length is followed by its complement, both low byte first, unlike the numbers put32
    // writes.
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < data.size());
  // The trailer is an Adler-32 of the uncompressed bytes: a starts at 1 and sums them, b sums the
  // values of a. A single byte 5 gives a = 6 and b = 6.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

// The ingredients of a PNG, written out by make_png without any check, so a test can spoil one and
// keep the rest sound. An empty palette or alpha leaves its chunk out.
struct PngParts {
  std::uint32_t width = 6, height = 5;
  std::uint8_t depth = 8, colour = 3, interlace = 0;
  Bytes palette;       // RGB triples
  Bytes alpha;         // tRNS
  // Already filtered: for 8-bit indices, height * (1 + width) bytes.
  Bytes rows;          // filter byte and indices per row
  int data_chunks = 1;
};

Bytes make_png(const PngParts& p) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  put32(header, p.width);
  put32(header, p.height);
  header.insert(header.end(), {p.depth, p.colour, 0, 0, p.interlace});
  chunk(png, "IHDR", header);
  if (!p.palette.empty()) chunk(png, "PLTE", p.palette);
  if (!p.alpha.empty()) chunk(png, "tRNS", p.alpha);
  const Bytes z = zlib_stored(p.rows);
  // The + 1 makes the pieces long enough that there are never more than data_chunks of them. The
  // 340 row bytes of every_filter() make a 351-byte stream; in three parts that is 118, 118 and
  // 115. data_chunks must not be 0.
  const std::size_t part = z.size() / static_cast<std::size_t>(p.data_chunks) + 1;
  for (std::size_t at = 0; at < z.size(); at += part)
    chunk(png, "IDAT", Bytes(z.begin() + static_cast<std::ptrdiff_t>(at), z.begin() + static_cast<std::ptrdiff_t>(std::min(at + part, z.size()))));
  chunk(png, "IEND", {});
  return png;
}

// Picks the neighbour (left a, upper b, corner c) nearest to a + b - c. Ties go to a, then b, as
// PNG demands: for 1, 4, 3 the estimate is 2, a and c are both 1 away, and a wins.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Six colours, four of them with alpha of their own; 20 rows of scattered indices, each row written
// with the next filter, so that every filter meets left, upper and corner neighbours, ties among
// them, and differences that wrap past 0.
PngParts every_filter() {
  PngParts p;
  p.width = 16;
  p.height = 20;
  p.palette = {0, 0, 0, 255, 255, 255, 200, 10, 30, 17, 180, 240, 90, 90, 90, 250, 128, 3};
  p.alpha = {0, 128, 255, 7};
  const int w = 16;
  // PNG takes the row above the first one as all zeros.
  std::vector<int> prior(w, 0);
  std::uint32_t seed = 12345;
  for (int y = 0; y < 20; ++y) {
    const int filter = y % 5;
    std::vector<int> cur(w);
    for (int x = 0; x < w; ++x) {
      // A fixed seed and unsigned wraparound give the same picture on every run. The index comes
      // from the upper bits, as the low bits of such a generator repeat after short cycles.
      seed = seed * 1103515245u + 12345u;
      cur[static_cast<std::size_t>(x)] = static_cast<int>((seed >> 16) % 6);
    }
    p.rows.push_back(static_cast<std::uint8_t>(filter));
    for (int x = 0; x < w; ++x) {
      const int left = x ? cur[static_cast<std::size_t>(x - 1)] : 0, up = prior[static_cast<std::size_t>(x)];
      const int corner = x ? prior[static_cast<std::size_t>(x - 1)] : 0;
      const int predicted = filter == 1 ? left : filter == 2 ? up : filter == 3 ? (left + up) / 2 : filter == 4 ? paeth(left, up, corner) : 0;
      // The cast wraps modulo 256: index 1 with prediction 4 is stored as 253, and 253 + 4 wraps
      // back to 1.
      p.rows.push_back(static_cast<std::uint8_t>(cur[static_cast<std::size_t>(x)] - predicted));
    }
    // Predictions work on the indices themselves, not on the filtered bytes, so the plain row is
    // what the next one needs.
    prior = cur;
  }
  return p;
}

// The reference result, always asked for as four channels. A file stb_image refuses gives an empty
// vector; its buffer is freed once copied.
Bytes general_decoder(const Bytes& png) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  if (!data) return {};
  Bytes out(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return out;
}

// Each .png under assets has to be accepted by the palette decoder itself, so adding one of
// another kind there fails this test.
TEST(PalettePng, EveryShippedPictureDecodesAsTheGeneralDecoderDecodesIt) {
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KICKLINE_SOURCE_ROOT) + "/assets")) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream f(entry.path(), std::ios::binary);
    const Bytes png((std::istreambuf_iterator<char>(f)), {});
    Bytes rgba;
    ASSERT_TRUE(decode_palette_png(png.data(), png.size(), rgba)) << entry.path();
    ASSERT_EQ(rgba, general_decoder(png)) << entry.path();
    ++checked;
  }
  // Without this, a folder holding no PNG would pass unnoticed.
  EXPECT_GT(checked, 0);
}

TEST(PalettePng, FiltersAlphaAndSplitDataMatchTheGeneralDecoder) {
  PngParts split = every_filter();
  split.data_chunks = 3;
  PngParts opaque = every_filter();
  opaque.alpha.clear();
  for (const PngParts& p : {every_filter(), split, opaque}) {
    const Bytes png = make_png(p);
    Bytes rgba;
    ASSERT_TRUE(decode_palette_png(png.data(), png.size(), rgba));
    const Bytes expected = general_decoder(png);
    // An empty reference would mean stb_image refused the file, so its size is settled before the
    // two are compared.
    ASSERT_EQ(expected.size(), std::size_t{16 * 20 * 4});
    EXPECT_EQ(rgba, expected);
  }
}

// Each case changes one thing in a file that otherwise decodes, so a refusal can be put down to
// that change. A refusal must also leave the output empty.
TEST(PalettePng, FilesOfOtherKindsOrNotQuiteRightAreLeftToTheGeneralDecoder) {
  struct Case {
    const char* what;
    PngParts parts;
  };
  std::vector<Case> cases;
  auto with = [&](const char* what, auto change) {
    PngParts p = every_filter();
    change(p);
    cases.push_back({what, p});
  };
  with("true colour", [](PngParts& p) { p.colour = 2; });
  with("4-bit indices", [](PngParts& p) { p.depth = 4; });
  with("interlaced", [](PngParts& p) { p.interlace = 1; });
  with("no palette", [](PngParts& p) { p.palette.clear(); p.alpha.clear(); });
  with("more alpha than colours", [](PngParts& p) { p.alpha.resize(7, 1); });
  // Row 0 has filter 0, so its bytes are plain indices; the six colours end at index 5.
  with("an index past the palette", [](PngParts& p) { p.rows[3] = 6; });  // a row without a filter
  // Byte 0 is the filter of the first row; PNG defines filters 0 to 4.
  with("an unknown filter", [](PngParts& p) { p.rows[0] = 5; });
  // One row is 17 bytes: the filter and 16 indices.
  with("a row short", [](PngParts& p) { p.rows.resize(p.rows.size() - 17); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes png = make_png(c.parts);
    Bytes rgba;
    EXPECT_FALSE(decode_palette_png(png.data(), png.size(), rgba));
    EXPECT_TRUE(rgba.empty());
  }
  // Cut anywhere, a file is not read past its end.
  const Bytes whole = make_png(every_filter());
  // Tries each length short of the full one, from 0 up to a file that lacks just the last byte of
  // its closing checksum.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    Bytes rgba;
    EXPECT_FALSE(decode_palette_png(whole.data(), n, rgba)) << n;
  }
}

TEST(PalettePng, APictureDecodesThroughItAndAnotherKindThroughTheGeneralDecoder) {
  PngParts rgb;
  rgb.width = 2;
  rgb.height = 1;
  rgb.colour = 2;
  // One row: filter 0, then two RGB texels.
  rgb.rows = {0, 10, 20, 30, 40, 50, 60};
  for (const Bytes& png : {make_png(every_filter()), make_png(rgb)}) {
    auto tex = Texture::from_png("assets/textures/t.png", png);
    ASSERT_TRUE(tex) << tex.message();
    EXPECT_EQ((*tex)->pixels(), general_decoder(png));
    EXPECT_FALSE((*tex)->pixels().empty());
  }
}

// The decoding thread also finds where the picture shows anything, so the drawing thread need not
// look at every texel again; changed pixels make that unknown until whoever changed them says.
TEST(PalettePng, ADecodedPictureKnowsWhereItShowsAnythingUntilItsPixelsChange) {
  PngParts p = every_filter();
  // Transparent (index 0) but for one texel at 5, 3 and one at 9, 14.
  for (std::size_t i = 0; i < p.rows.size(); ++i) p.rows[i] = 0;
  // With all bytes zeroed each row has filter 0, so a stored byte is the index itself. Texel x, y
  // lies at y * 17 + 1 + x, here byte 57. Index 2 has alpha 255; index 4 lies past the four alpha
  // entries and so is opaque.
  p.rows[3 * 17 + 1 + 5] = 2;
  p.rows[14 * 17 + 1 + 9] = 4;
  auto made = Texture::from_png("assets/textures/t.png", make_png(p));
  ASSERT_TRUE(made) << made.message();
  Texture& tex = **made;
  // Making the texture is not enough: the box is known only after pixels() has been called.
  EXPECT_EQ(tex.known_visible_texels(), nullptr);
  tex.pixels();
  const TexelBox* known = tex.known_visible_texels();
  ASSERT_NE(known, nullptr);
  // The upper bounds are one past the last visible texel: 9 + 1 = 10 and 14 + 1 = 15.
  EXPECT_EQ(known->x0, 5);
  EXPECT_EQ(known->y0, 3);
  EXPECT_EQ(known->x1, 10);
  EXPECT_EQ(known->y1, 15);
  Texture copy(tex);
  ASSERT_NE(copy.known_visible_texels(), nullptr);
  EXPECT_EQ(copy.known_visible_texels()->x1, 10);
  tex.pixels_to_edit()[0] = 1;
  tex.pixels_changed();
  EXPECT_EQ(tex.known_visible_texels(), nullptr);
  tex.set_visible_texels(TexelBox{0, 0, 10, 15});
  ASSERT_NE(tex.known_visible_texels(), nullptr);
  EXPECT_EQ(tex.known_visible_texels()->x0, 0);
}

}  // namespace
}  // namespace kl
