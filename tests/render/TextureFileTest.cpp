// PNG files: the header read at load, the pixels decoded on first use; a bad file is refused at load
// with its name, or decodes to no pixels, and never takes the game down.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/render/Texture.hpp"

namespace kl {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& relative) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/" + relative, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::uint8_t> png_header(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  return b;
}

TEST(TextureFile, BadHeadersAreRefusedWithTheNameAndBadDataDecodesToNoPixels) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* refusal;  // nullptr: accepted at load, and decoding gives no pixels
  };
  std::vector<std::uint8_t> cut = bytes_of("tests/fixtures/render/assets/textures/quadrants.png");
  ASSERT_GT(cut.size(), 60u);
  cut.resize(60);
  const Case cases[] = {
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a'}, "not a PNG file"},
      {"a zero width", png_header(0, 16), "PNG size 0x16 is out of range"},
      {"a width past 16384", png_header(16385, 16), "out of range"},
      {"a width that reads negative", png_header(0x80000000u, 16), "out of range"},
      {"a file cut after its header", cut, nullptr},
      // The decoder copied from a buffer it had not made yet (found by the fuzzer).
      {"an empty data chunk and then nothing", bytes_of("tests/fuzz/crashes/fuzz_png/empty-data-chunk-then-nothing"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tex = Texture::from_png("assets/textures/bad.png", c.bytes);
    if (c.refusal) {
      ASSERT_FALSE(tex);
      EXPECT_NE(tex.message().find("assets/textures/bad.png"), std::string::npos) << tex.message();
      EXPECT_NE(tex.message().find(c.refusal), std::string::npos) << tex.message();
    } else {
      ASSERT_TRUE(tex) << tex.message();
      EXPECT_TRUE((*tex)->pixels().empty());
    }
  }
}

// A browser lays out a picture whose pack is still coming by its announced size; it has no pixels
// until its file arrives, then it is the picture a load would have made, with a new version so
// that a renderer uploads it. A file of another size is refused and the picture stays blank.
TEST(TextureFile, APictureAwaitingItsFileKeepsItsSizeAndTakesTheFileWhenItComes) {
  const std::vector<std::uint8_t> file = bytes_of("tests/fixtures/render/assets/textures/quadrants.png");
  auto loaded = Texture::from_png("assets/textures/quadrants.png", file);
  ASSERT_TRUE(loaded) << loaded.message();

  auto late = Texture::awaiting("assets/textures/quadrants.png", 64, 64);
  EXPECT_TRUE(late->awaiting_file());
  EXPECT_EQ(late->width(), 64);
  EXPECT_EQ(late->height(), 64);
  EXPECT_TRUE(late->pixels().empty());
  const std::uint64_t before = late->version();
  ASSERT_TRUE(late->arrive(file));
  EXPECT_FALSE(late->awaiting_file());
  EXPECT_GT(late->version(), before);
  EXPECT_EQ(late->pixels(), (*loaded)->pixels());

  auto wrong = Texture::awaiting("assets/textures/quadrants.png", 32, 64);
  Status refused = wrong->arrive(file);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.message().find("assets/textures/quadrants.png: PNG size 64x64 is not the announced 32x64"),
            std::string::npos) << refused.message();
  EXPECT_TRUE(wrong->awaiting_file());
  EXPECT_TRUE(wrong->pixels().empty());
}

}  // namespace
}  // namespace kl
