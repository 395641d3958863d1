// Sound files: lengths known at load, samples decoded on demand, faults that name the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "audio/WavBytes.hpp"
#include "platform/audio.hpp"
#include "platform/audio/OggPages.hpp"
#include "platform/core/AssetStore.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/audio/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::uint8_t> fuzz_case(const std::string& target, const std::string& name) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fuzz/crashes/" + target + "/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The Vorbis comment header of an Ogg file with its vendor length or its comment count replaced, and
// its page's CRC made right again: only the lengths are wrong, as in a file made to crash the decoder.
std::vector<std::uint8_t> with_comment_field(std::vector<std::uint8_t> ogg, bool count, std::uint32_t value) {
  const char tag[] = "\x03vorbis";
  auto header = std::search(ogg.begin(), ogg.end(), tag, tag + 7);
  const char capture[] = "OggS";
  auto page = std::find_end(ogg.begin(), header, capture, capture + 4);
  std::size_t at = static_cast<std::size_t>(header - ogg.begin()) + 7;
  if (count) at += 4 + (ogg[at] | (ogg[at + 1] << 8));
  put32(ogg, at, value);
  std::size_t start = static_cast<std::size_t>(page - ogg.begin());
  std::size_t size = 27 + ogg[start + 26];
  for (std::size_t s = 0; s < ogg[start + 26]; ++s) size += ogg[start + 27 + s];
  put32(ogg, start + 22, OggPages::crc(&ogg[start], size));
  return ogg;
}

int peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(AudioClip, FixtureFilesKnowTheirLengthBeforeDecoding) {
  struct Case {
    const char* file;
    AudioClip::Format format;
    int channels, rate;
    std::int64_t frames;
  };
  const Case cases[] = {
      {"tone-mono-0.25s.ogg", AudioClip::Format::vorbis, 1, 22050, 5512},
      {"tones-stereo-1.5s.ogg", AudioClip::Format::vorbis, 2, 44100, 66150},
      {"click-mono-0.5s.wav", AudioClip::Format::wav, 1, 8000, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto bytes = fixture(c.file);
    ASSERT_FALSE(bytes.empty());
    auto clip = AudioClip::from_file_bytes(std::string("assets/sounds/") + c.file, bytes);
    ASSERT_TRUE(clip) << clip.message();
    const AudioClip& a = **clip;
    EXPECT_EQ(a.format(), c.format);
    EXPECT_EQ(a.channels(), c.channels);
    EXPECT_EQ(a.sample_rate(), c.rate);
    EXPECT_EQ(a.frames(), c.frames);
    EXPECT_NEAR(a.length(), static_cast<double>(c.frames) / c.rate, 1e-12);
    // Decoding agrees with the header and yields sound, not silence.
    const auto& s = a.samples();
    EXPECT_EQ(static_cast<std::int64_t>(s.size()), c.frames * c.channels);
    EXPECT_GT(peak(s), 3000);
  }
}

TEST(AudioClip, WavEncodingsDecodeToTheSameSixteenBitSamples) {
  // Full scale up, half down, zero: every encoding must land on these (within its precision).
  const std::vector<float> in = {1.0f, -0.5f, 0.0f, 0.25f};
  const std::int16_t expected[] = {32767, -16384, 0, 8192};
  struct Case {
    const char* what;
    test::WavFormat format;
    int tolerance;
  };
  const Case cases[] = {
      {"8-bit unsigned", {1, 8000, 8, 1, false, false}, 300},
      {"16-bit", {1, 8000, 16, 1, false, false}, 1},
      {"24-bit", {1, 8000, 24, 1, false, false}, 1},
      {"32-bit", {1, 8000, 32, 1, false, false}, 1},
      {"32-bit float", {1, 8000, 32, 3, false, false}, 1},
      {"extensible 16-bit", {1, 8000, 16, 1, true, false}, 1},
      {"extensible float", {1, 8000, 32, 3, true, false}, 1},
      {"odd-sized chunk before the data", {1, 8000, 16, 1, false, true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = AudioClip::from_file_bytes("x.wav", test::make_wav(c.format, in));
    ASSERT_TRUE(clip) << clip.message();
    EXPECT_EQ((*clip)->frames(), 4);
    const auto& s = (*clip)->samples();
    ASSERT_EQ(s.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(s[i], expected[i], c.tolerance) << "sample " << i;
  }
}

TEST(AudioClip, StereoWavCountsFramesNotSamples) {
  auto clip = AudioClip::from_file_bytes("s.wav", test::make_wav({2, 16000, 16, 1, false, false}, std::vector<float>(16000 * 2, 0.1f)));
  ASSERT_TRUE(clip) << clip.message();
  EXPECT_EQ((*clip)->channels(), 2);
  EXPECT_DOUBLE_EQ((*clip)->length(), 1.0);
}

TEST(AudioClip, BadFilesAreRefusedWithThePathAndTheReason) {
  auto ogg = fixture("tone-mono-0.25s.ogg");
  std::vector<std::uint8_t> cut_ogg(ogg.begin(), ogg.begin() + 60);
  std::vector<std::uint8_t> flipped_ogg = ogg;
  flipped_ogg[flipped_ogg.size() - 100] ^= 0x10;  // in the sound, past every header
  auto six_channels = test::make_wav({6, 8000, 16, 1, false, false}, std::vector<float>(60, 0.0f));
  auto adpcm = test::make_wav({1, 8000, 16, 2, false, false}, std::vector<float>(8, 0.0f));
  auto no_data = test::make_wav({1, 8000, 16, 1, false, false}, {});
  no_data.resize(12 + 8 + 16);  // the format chunk only
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "not a sound file"},
      {"an empty file", {}, "not a sound file"},
      {"a cut Ogg stream", cut_ogg, "cut short"},
      {"a flipped bit in the sound", flipped_ogg, "fails its CRC check"},
      // Lengths past their packet made the decoder allocate absurd sizes and free what it never had.
      {"a comment count past its packet", with_comment_field(ogg, true, 0x40000000u), "comment count runs past the packet"},
      {"a vendor string past its packet", with_comment_field(ogg, false, 0xfffffff0u), "vendor string runs past the packet"},
      {"the fuzzer's case", fuzz_case("fuzz_ogg", "comment-lengths-past-their-packet"), "Ogg page"},
      {"a stream with no header packets", {'O', 'g', 'g', 'S'}, "cut short"},
      {"six channels", six_channels, "6 channels"},
      {"ADPCM", adpcm, "encoding 2"},
      {"no data chunk", no_data, "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = AudioClip::from_file_bytes("assets/sounds/bad.wav", c.bytes);
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.message().find("assets/sounds/bad.wav"), std::string::npos) << clip.message();
    EXPECT_NE(clip.message().find(c.reason), std::string::npos) << clip.message();
  }
}

TEST(AudioClip, SceneFieldLoadsThroughTheSoundLoaderAndFaultsNameTheFile) {
  test::TestEngine t;
  t.dir.write("assets/sounds/ok.wav", test::silent_wav(800));
  t.dir.write("assets/sounds/broken.ogg", "OggS but not really");
  t.write_scenes({{"Good", R"({"objects": [{"name": "Speaker", "components": [
                      {"type": "AudioSource", "fields": {"clip": "assets/sounds/ok.wav"}}]}]})"},
                  {"Bad", R"({"objects": [{"name": "Speaker", "components": [
                      {"type": "AudioSource", "fields": {"clip": "assets/sounds/broken.ogg"}}]}]})"}});
  t.start("Good");
  auto* src = t.find("Speaker")->get_component<AudioSource>();
  ASSERT_TRUE(src && src->clip);
  EXPECT_DOUBLE_EQ(src->clip->length(), 0.1);
  EXPECT_EQ(src->clip->path(), "assets/sounds/ok.wav");

  Status bad = t.engine->scenes().load_now("Bad");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.message().find("assets/sounds/broken.ogg"), std::string::npos) << bad.message();
  EXPECT_NE(bad.message().find("Speaker"), std::string::npos) << bad.message();
}

}  // namespace
}  // namespace kl
