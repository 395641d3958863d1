/*
 * Turns float samples into the bytes of a complete WAV file. The sample data and the format body
 * are encoded first into buffers of their own, then wrapped as chunks behind the RIFF header, and
 * the total size is patched in last, when it is known. Multi-byte numbers are written low byte
 * first, as RIFF requires.
 */
#pragma once
// Builds WAV files in memory for the audio tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kl::test {

struct WavFormat {
  int channels = 1;
  int sample_rate = 8000;
  int bits = 16;
  int encoding = 1;        // 1 integer PCM, 3 float
  bool extensible = false;  // WAVE_FORMAT_EXTENSIBLE header
  bool extra_chunk = false; // a LIST chunk of odd size before the data
};

// Keeps just the low 16 bits of v, low byte first: 0x1234 becomes 34 12.
inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xff));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}

// `samples` are in -1..1, channels interleaved, written in that format.
inline std::vector<std::uint8_t> make_wav(const WavFormat& s, const std::vector<float>& samples) {
  std::vector<std::uint8_t> data;
  for (float f : samples) {
    // Float samples take four bytes each whatever bits says, so bits must be 32 for the header to
    // agree with the data.
    if (s.encoding == 3) {
      std::uint32_t raw;
      std::memcpy(&raw, &f, 4);
      put32(data, raw);
    } else if (s.bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: -1 becomes 1, 0 becomes 128 and 1
      // becomes 255.
      data.push_back(static_cast<std::uint8_t>(static_cast<int>(f * 127.0f) + 128));
    } else {
      // Scales to the largest positive value of the width and truncates: at 16 bits, 0.5 * 32767
      // gives 16383. The sum is done in double because a float cannot hold the 32-bit maximum
      // exactly.
      auto v = static_cast<std::int64_t>(static_cast<double>(f) * static_cast<double>((1LL << (s.bits - 1)) - 1));
      for (int i = 0; i < s.bits / 8; ++i) data.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    }
  }
  std::vector<std::uint8_t> fmt;
  // Bytes in one frame across all channels: 16-bit stereo gives 4.
  const std::uint32_t block = static_cast<std::uint32_t>(s.channels * s.bits / 8);
  put16(fmt, s.extensible ? 0xFFFE : static_cast<std::uint32_t>(s.encoding));
  put16(fmt, static_cast<std::uint32_t>(s.channels));
  put32(fmt, static_cast<std::uint32_t>(s.sample_rate));
  put32(fmt, static_cast<std::uint32_t>(s.sample_rate) * block);
  put16(fmt, block);
  put16(fmt, static_cast<std::uint32_t>(s.bits));
  if (s.extensible) {
    // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of GUID.
    put16(fmt, 22);
    put16(fmt, static_cast<std::uint32_t>(s.bits));
    // Speaker mask: 3 is front left plus front right, 4 is front centre.
    put32(fmt, s.channels == 2 ? 3u : 4u);
    put16(fmt, static_cast<std::uint32_t>(s.encoding));  // the sub-format GUID starts with the encoding
    const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 14);
  }
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  auto chunk = [&out](const char* id, const std::vector<std::uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets, so an odd body gets a pad byte that its size field does
    // not count: the 5-byte LIST body is stored as 6 bytes with size 5.
    if (body.size() & 1) out.push_back(0);
  };
  chunk("fmt ", fmt);
  if (s.extra_chunk) chunk("LIST", {'I', 'N', 'F', 'O', 'x'});
  chunk("data", data);
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself. A plain 16-bit mono
  // file of 4000 frames is 8044 bytes long and stores 8036.
  const auto riff = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((riff >> (8 * i)) & 0xff);
  return out;
}

// A silent WAV of exactly `frames` frames (mono, 16-bit) as file text.
inline std::string silent_wav(int frames, int sample_rate = 8000) {
  auto bytes = make_wav(WavFormat{1, sample_rate, 16, 1, false, false}, std::vector<float>(static_cast<std::size_t>(frames), 0.0f));
  // Built from a byte range, so the many zero bytes do not cut the string short.
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kl::test
