#pragma once
// Readers of the two sound file formats: the header alone (fast, at load) or every sample.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

struct SoundFileInfo {
  int channels = 0;
  int sample_rate = 0;
  std::int64_t frames = 0;
};

class SoundFile {
 public:
  // True when the bytes start like an Ogg or a RIFF/WAVE file.
  static bool looks_like_ogg(const std::vector<std::uint8_t>& bytes);
  static bool looks_like_wav(const std::vector<std::uint8_t>& bytes);

  // Channels, rate and length; the message says what is wrong (the caller adds the path).
  static Result<SoundFileInfo> probe_wav(const std::vector<std::uint8_t>& bytes);
  static Result<SoundFileInfo> probe_ogg(const std::vector<std::uint8_t>& bytes);

  // Whether the decoder accepts an Ogg Vorbis file that probe_ogg() passed: its setup header is only
  // read when the clip is first decoded. The message says what is wrong.
  static Status open_ogg(const std::vector<std::uint8_t>& bytes);

  // Every sample as 16-bit, channels interleaved (empty on a decoding fault).
  static std::vector<std::int16_t> decode_wav(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::int16_t> decode_ogg(const std::vector<std::uint8_t>& bytes);
};

}  // namespace kl
