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

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace kl {
namespace {

// Reads a whole fixture as raw bytes. A file that can't be opened gives an empty vector rather
// than an error, so the length test asserts that the result isn't empty before using it.
std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/audio/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Reads like fixture(), and a missing case again comes back empty. In the table of bad files that
// would be refused as "not a sound file" instead of with the expected "Ogg page", so a lost file
// still shows as a failure.
std::vector<std::uint8_t> fuzz_case(const std::string& target, const std::string& name) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/tests/fuzz/crashes/" + target + "/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Overwrites four bytes in place, lowest byte first: 0x40000000 becomes 00 00 00 40. The vector is
// never grown, so at + 4 must not pass its end.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The Vorbis comment header of an Ogg file with its vendor length or its comment count replaced, and
// its page's CRC made right again: only the lengths are wrong, as in a file made to crash the decoder.
std::vector<std::uint8_t> with_comment_field(std::vector<std::uint8_t> ogg, bool count, std::uint32_t value) {
  // The hex escape ends at the 'v', which is no hex digit, so the tag is one byte 3 and six
  // letters. The array also holds a terminating NUL, hence the search over tag + 7 and not the
  // whole array.
  const char tag[] = "\x03vorbis";
  auto header = std::search(ogg.begin(), ogg.end(), tag, tag + 7);
  const char capture[] = "OggS";
  // The last "OggS" before the comment header starts the page that holds it, and that is the page
  // whose CRC must be redone.
  auto page = std::find_end(ogg.begin(), header, capture, capture + 4);
  // Seven bytes on, past the packet's tag, lies the 32-bit vendor length.
  std::size_t at = static_cast<std::size_t>(header - ogg.begin()) + 7;
  // The comment count follows the vendor string, so the step is the 4-byte length plus the string:
  // a vendor of 20 bytes moves it by 24. Only the low 16 bits of the length are read, enough for a
  // string under 65536 bytes. This must run before put32 replaces anything.
  if (count) at += 4 + (ogg[at] | (ogg[at + 1] << 8));
  put32(ogg, at, value);
  std::size_t start = static_cast<std::size_t>(page - ogg.begin());
  // A page is a 27-byte header, a table with as many bytes as header byte 26 says, and a body as
  // long as the table's entries add up to. With two entries, 255 and 10, that is 27 + 2 + 265 =
  // 294 bytes.
  std::size_t size = 27 + ogg[start + 26];
  for (std::size_t s = 0; s < ogg[start + 26]; ++s) size += ogg[start + 27 + s];
  // The old CRC needn't be cleared first, because OggPages::crc counts bytes 22 to 25 as zero.
  put32(ogg, start + 22, OggPages::crc(&ogg[start], size));
  return ogg;
}

// Where each Ogg page of a well-formed file starts.
std::vector<std::size_t> page_starts(const std::vector<std::uint8_t>& ogg) {
  std::vector<std::size_t> starts;
  // Byte 26 has to exist before the table's size can be read, so a tail shorter than 27 bytes is
  // not taken for a page. Each step moves at least 27 bytes on, so the loop ends.
  for (std::size_t at = 0; at + 27 <= ogg.size();) {
    starts.push_back(at);
    std::size_t size = 27 + ogg[at + 26];
    for (std::size_t s = 0; s < ogg[at + 26]; ++s) size += ogg[at + 27 + s];
    at += size;
  }
  return starts;
}

// Start must be the first byte of a page, and the call must come after the last edit to that page,
// since the sum covers header, table and body.
void fix_crc(std::vector<std::uint8_t>& ogg, std::size_t start) {
  std::size_t size = 27 + ogg[start + 26];
  for (std::size_t s = 0; s < ogg[start + 26]; ++s) size += ogg[start + 27 + s];
  put32(ogg, start + 22, OggPages::crc(&ogg[start], size));
}

// The page CRC against the plain bit-at-a-time definition, over lengths that end inside and after
// the header and at every offset of the eight-byte steps.
TEST(OggPagesCrc, MatchesTheBitwiseDefinition) {
  // Highest bit first, starting from zero and with no final inversion. The four bytes of the
  // stored CRC enter as zero, as a page's sum can't include itself.
  auto bitwise = [](const std::vector<std::uint8_t>& d) {
    std::uint32_t c = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
      c ^= std::uint32_t(i >= 22 && i < 26 ? 0 : d[i]) << 24;
      for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04c11db7u : c << 1;
    }
    return c;
  };
  std::uint32_t seed = 12345;
  // The short lengths stop before, inside and just after the CRC field at 22 to 25; 34 is 26 + 8,
  // one full step past it, with 33 and 35 on either side.
  for (std::size_t n : {0, 1, 21, 22, 25, 26, 27, 33, 34, 35, 40, 41, 255, 4096, 4103}) {
    std::vector<std::uint8_t> d(n);
    // A fixed seed makes the same bytes on every run, so a mismatch can be repeated. The top byte
    // is taken because the low bits of such a generator repeat after short periods.
    for (auto& b : d) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    EXPECT_EQ(OggPages::crc(d.data(), d.size()), bitwise(d)) << n << " bytes";
  }
}

// The decoder's own count of a stream's sample frames.
std::int64_t decoder_frames(const std::vector<std::uint8_t>& ogg) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(ogg.data(), static_cast<int>(ogg.size()), &err, nullptr);
  // The -1 keeps a stream the decoder refuses apart from one that is validly empty.
  if (!v) return -1;
  std::int64_t frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  return frames;
}

int peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  // Widened to int first, so -32768 gives 32768, which 16 bits can't hold. An empty vector gives
  // 0.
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
    // Samples are interleaved, so the stereo fixture's 66150 frames must give 132300 values.
    EXPECT_EQ(static_cast<std::int64_t>(s.size()), c.frames * c.channels);
    EXPECT_GT(peak(s), 3000);
  }
}

// The length is read from the pages without opening the decoder; it must be the decoder's count
// whatever the last pages say, or a clip's length would disagree with the samples it plays.
TEST(AudioClip, OggLengthFromThePagesIsTheDecodersCount) {
  struct Case {
    const char* what;
    int page;  // from the end: 1 the last page
    std::uint32_t lo, hi;
    bool set_last, clear_last;
  };
  const Case cases[] = {
      {"as written", 0, 0, 0, false, false},
      {"an unknown final granule", 1, 0xffffffffu, 0xffffffffu, false, false},
      {"a granule past 32 bits", 1, 5, 1, false, false},
      {"a shorter final granule", 1, 1000, 0, false, false},
      {"no page flagged last", 1, 0, 0, false, true},
      {"the page before the last flagged last", 2, 0, 0, true, false},
      {"a page well before the end flagged last", 12, 0, 0, true, false},
  };
  // Two small fixtures, and shipped music longer than the 64 KiB the decoder looks back from the end.
  const std::string root = std::string(KICKLINE_SOURCE_ROOT) + "/";
  for (std::string name : {"tests/fixtures/audio/tone-mono-0.25s.ogg", "tests/fixtures/audio/tones-stereo-1.5s.ogg",
                           "assets/sounds/music/ambience_loop.ogg", "assets/sounds/music/menu_loop.ogg"}) {
    std::ifstream f(root + name, std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(f), {});
    if (file.empty() && name.starts_with("assets/")) continue;  // a tree without the shipped sounds
    ASSERT_FALSE(file.empty()) << name;
    for (const Case& c : cases) {
      SCOPED_TRACE(name + ": " + c.what);
      auto ogg = file;
      auto starts = page_starts(ogg);
      // Keeps the edited page at index 2 or later. The case for the twelfth page from the end
      // needs 14 pages, so a file with fewer passes over it.
      if (starts.size() < static_cast<std::size_t>(c.page) + 2) continue;  // past the headers
      if (c.page > 0) {
        std::size_t at = starts[starts.size() - static_cast<std::size_t>(c.page)];
        // Both halves zero means the granule stays as written, so this table can't ask for a
        // granule of zero.
        if (c.lo || c.hi) {
          // The granule position is 64 bits, low half first, from byte 6 of the page: lo 5 and hi
          // 1 make 4294967301.
          put32(ogg, at + 6, c.lo);
          put32(ogg, at + 10, c.hi);
        }
        // Byte 5 holds the page's flags, and 0x04 marks the stream's last page.
        if (c.set_last) ogg[at + 5] |= 0x04;
        if (c.clear_last) ogg[at + 5] &= static_cast<std::uint8_t>(~0x04);
        // Without a matching CRC the load would be refused and the length never compared.
        fix_crc(ogg, at);
      }
      auto clip = AudioClip::from_file_bytes("assets/sounds/t.ogg", ogg);
      ASSERT_TRUE(clip) << clip.message();
      EXPECT_EQ((*clip)->frames(), decoder_frames(ogg));
    }
  }
}

TEST(AudioClip, WavEncodingsDecodeToTheSameSixteenBitSamples) {
  // Full scale up, half down, zero: every encoding must land on these (within its precision).
  const std::vector<float> in = {1.0f, -0.5f, 0.0f, 0.25f};
  // Scaled by 32768, -0.5 gives -16384 and 0.25 gives 8192; 1.0 would give 32768, one more than 16
  // bits hold, so it lands on 32767.
  const std::int16_t expected[] = {32767, -16384, 0, 8192};
  struct Case {
    const char* what;
    test::WavFormat format;
    int tolerance;
  };
  // A format lists channels, rate, bits, encoding (1 integer, 3 float), the extensible header and
  // the odd-sized extra chunk. One 8-bit step spans 256 of the 16-bit range, hence the tolerance
  // of 300 there.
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
    // Stops the case on a wrong count, before the loop indexes four samples.
    ASSERT_EQ(s.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(s[i], expected[i], c.tolerance) << "sample " << i;
  }
}

// 32000 values in two channels are 16000 frames, one second at 16000 Hz; counting values as frames
// would give 2.0.
TEST(AudioClip, StereoWavCountsFramesNotSamples) {
  auto clip = AudioClip::from_file_bytes("s.wav", test::make_wav({2, 16000, 16, 1, false, false}, std::vector<float>(16000 * 2, 0.1f)));
  ASSERT_TRUE(clip) << clip.message();
  EXPECT_EQ((*clip)->channels(), 2);
  EXPECT_DOUBLE_EQ((*clip)->length(), 1.0);
}

TEST(AudioClip, BadFilesAreRefusedWithThePathAndTheReason) {
  auto ogg = fixture("tone-mono-0.25s.ogg");
  // The first page of a Vorbis stream takes 27 + 1 + 30 = 58 bytes, so 60 bytes end two bytes into
  // the second page's header.
  std::vector<std::uint8_t> cut_ogg(ogg.begin(), ogg.begin() + 60);
  std::vector<std::uint8_t> flipped_ogg = ogg;
  // The page's CRC is left as it was, and that mismatch is what must be caught. with_comment_field
  // repairs the CRC instead, so that its cases get as far as the length checks.
  flipped_ogg[flipped_ogg.size() - 100] ^= 0x10;  // in the sound, past every header
  auto six_channels = test::make_wav({6, 8000, 16, 1, false, false}, std::vector<float>(60, 0.0f));
  auto adpcm = test::make_wav({1, 8000, 16, 2, false, false}, std::vector<float>(8, 0.0f));
  auto no_data = test::make_wav({1, 8000, 16, 1, false, false}, {});
  // Keeps the 12-byte RIFF header, the 8-byte chunk header and the 16-byte format body, 36 bytes
  // in all, which cuts off the data chunk's own header too.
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
    // Every case goes in under a .wav name, yet the Ogg ones must fail for Ogg reasons: the
    // contents pick the format, not the extension.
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
  // 800 frames in 0.1 seconds, as silent_wav writes at 8000 Hz.
  EXPECT_DOUBLE_EQ(src->clip->length(), 0.1);
  EXPECT_EQ(src->clip->path(), "assets/sounds/ok.wav");

  Status bad = t.engine->scenes().load_now("Bad");
  ASSERT_FALSE(bad);
  // The failed load has to name both the sound file and the object that refers to it, so that the
  // faulty scene entry can be found from the message alone.
  EXPECT_NE(bad.message().find("assets/sounds/broken.ogg"), std::string::npos) << bad.message();
  EXPECT_NE(bad.message().find("Speaker"), std::string::npos) << bad.message();
}

}  // namespace
}  // namespace kl
