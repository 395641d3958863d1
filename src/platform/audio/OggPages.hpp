#pragma once
// The Ogg container of a Vorbis file, checked before the decoder sees a byte of it. The decoder
// (stb_vorbis) trusts the file: it never checks a page's CRC, and a comment header whose lengths
// run past its packet makes it allocate absurd sizes and then free what it never allocated.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

class OggPages {
 public:
  // Every page whole, its CRC right and of one stream; the identification, comment and setup headers
  // present, and every length in the first two inside its packet. The message says what is wrong.
  static Status check(const std::vector<std::uint8_t>& bytes);

  // The CRC of an Ogg page (its own CRC field read as zero).
  static std::uint32_t crc(const std::uint8_t* data, std::size_t size);
};

}  // namespace kl
