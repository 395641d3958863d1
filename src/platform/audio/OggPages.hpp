#pragma once
// The Ogg container of a Vorbis file, checked before the decoder sees a byte of it. The decoder
// (stb_vorbis) trusts the file: it never checks a page's CRC, and a comment header whose lengths
// run past its packet makes it allocate absurd sizes and then free what it never allocated.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

// What the container and the identification header tell about a stream, with no decoding.
struct OggStreamInfo {
  int channels = 0;
  int sample_rate = 0;
  // Sample frames, as the decoder counts them: the granule position of the stream's last page.
  std::int64_t frames = 0;
};

class OggPages {
 public:
  // Every page whole, its CRC right and of one stream; the identification, comment and setup headers
  // present, and every length in the first two inside its packet. The message says what is wrong.
  static Status check(const std::vector<std::uint8_t>& bytes);
  // The same checks, and the stream's channels, rate and length read from the pages on the way.
  static Result<OggStreamInfo> read(const std::vector<std::uint8_t>& bytes);

  // The CRC of an Ogg page (its own CRC field read as zero).
  static std::uint32_t crc(const std::uint8_t* data, std::size_t size);
};

}  // namespace kl
