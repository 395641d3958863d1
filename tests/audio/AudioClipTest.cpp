// Sound files: lengths known at load, samples decoded on demand, faults that name the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "audio/WavBytes.hpp"
#include "platform/audio.hpp"
#include "platform/core/AssetStore.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/audio/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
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
      {"a cut Ogg stream", cut_ogg, "not a readable Ogg Vorbis stream"},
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
