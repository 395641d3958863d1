/*
 * Reads WAV and Ogg Vorbis sounds from bytes in memory, either as channels, rate and length or as
 * 16-bit samples. The WAV probe and the WAV decoder both go through read_wav_layout(), so they
 * accept the same files and agree on the length. On the Ogg side OggPages checks the bytes before
 * stb_vorbis gets them. Probes and open_ogg() explain a failure with a message, while the decoders
 * return an empty vector.
 */
#include "platform/audio/SoundFile.hpp"

#include "platform/audio/OggPages.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace kl {

namespace {

std::uint32_t le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
// Low half first: the bytes 44 AC 00 00 (hex) give 0xAC44, a rate of 44100.
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

// The parts of a WAV file that decoding needs.
struct WavLayout {
  int encoding = 0;  // 1 integer PCM, 3 IEEE float
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::size_t data_offset = 0;
  std::size_t data_size = 0;
};

// Walks the chunks until the data chunk is found, passing over unknown ones. A layout that is
// returned has 1 or 2 channels and 8 to 32 bits, so callers can divide by the frame size without
// meeting zero.
Result<WavLayout> read_wav_layout(const std::vector<std::uint8_t>& b) {
  if (!SoundFile::looks_like_wav(b)) return Error{"not a WAV file (no RIFF/WAVE header)"};
  WavLayout w;
  bool have_fmt = false;
  bool have_data = false;
  // The first chunk follows "RIFF", a four-byte size and "WAVE".
  std::size_t pos = 12;
  while (pos + 8 <= b.size() && !have_data) {
    const std::uint8_t* chunk = &b[pos];
    std::size_t size = le32(chunk + 4);
    std::size_t body = pos + 8;
    std::size_t available = b.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return Error{"WAV format chunk is too short"};
      w.encoding = static_cast<int>(le16(&b[body]));
      w.channels = static_cast<int>(le16(&b[body + 2]));
      w.sample_rate = static_cast<int>(le32(&b[body + 4]));
      w.bits = static_cast<int>(le16(&b[body + 14]));
      if (w.encoding == 0xFFFE) {  // extensible: the real encoding opens the sub-format GUID
        if (size < 40 || available < 40) return Error{"WAV extensible format chunk is too short"};
        w.encoding = static_cast<int>(le16(&b[body + 24]));
      }
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_fmt) return Error{"WAV data chunk comes before the format chunk"};
      w.data_offset = body;
      w.data_size = size < available ? size : available;  // a truncated file plays what it has
      have_data = true;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body at 20
    // puts the next chunk at 26.
    pos = body + size + (size & 1);
  }
  if (!have_fmt) return Error{"WAV file has no format chunk"};
  if (!have_data) return Error{"WAV file has no data chunk"};
  bool integer_ok = w.encoding == 1 && (w.bits == 8 || w.bits == 16 || w.bits == 24 || w.bits == 32);
  bool float_ok = w.encoding == 3 && w.bits == 32;
  if (!integer_ok && !float_ok)
    return Error{"WAV encoding " + std::to_string(w.encoding) + " at " + std::to_string(w.bits) +
                 " bits is not supported (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float)"};
  if (w.channels < 1 || w.channels > 2) return Error{"WAV file has " + std::to_string(w.channels) + " channels (1 or 2 expected)"};
  if (w.sample_rate < 1000 || w.sample_rate > 384000)
    return Error{"WAV sample rate " + std::to_string(w.sample_rate) + " is out of range"};
  return w;
}

// Full scale 1.0 becomes 32767 and -1.0 becomes -32767; 1.5 is held at 32767. The limits come
// before the cast because converting an out-of-range float to an integer is undefined.
std::int16_t clamp16(float v) {
  float s = std::round(v * 32767.0f);
  if (s > 32767.0f) s = 32767.0f;
  if (s < -32768.0f) s = -32768.0f;
  return static_cast<std::int16_t>(s);
}

}  // namespace

bool SoundFile::looks_like_ogg(const std::vector<std::uint8_t>& b) {
  return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

bool SoundFile::looks_like_wav(const std::vector<std::uint8_t>& b) {
  return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

Result<SoundFileInfo> SoundFile::probe_wav(const std::vector<std::uint8_t>& bytes) {
  auto layout = read_wav_layout(bytes);
  if (!layout) return layout.error();
  const WavLayout& w = *layout;
  std::size_t frame_bytes = static_cast<std::size_t>(w.channels) * static_cast<std::size_t>(w.bits / 8);
  // The division drops an incomplete last frame: 10 data bytes of 16-bit stereo are 2 frames of 4
  // bytes.
  return SoundFileInfo{w.channels, w.sample_rate, static_cast<std::int64_t>(w.data_size / frame_bytes)};
}

std::vector<std::int16_t> SoundFile::decode_wav(const std::vector<std::uint8_t>& bytes) {
  auto layout = read_wav_layout(bytes);
  if (!layout) return {};
  const WavLayout& w = *layout;
  const std::size_t bytes_per_sample = static_cast<std::size_t>(w.bits / 8);
  // Dividing by the channels and multiplying back keeps whole frames only, as probe_wav() counts
  // them: 10 bytes of 16-bit stereo are 5 samples, of which 4 are kept.
  const std::size_t count = w.data_size / bytes_per_sample / static_cast<std::size_t>(w.channels) *
                            static_cast<std::size_t>(w.channels);
  std::vector<std::int16_t> out(count);
  const std::uint8_t* p = bytes.data() + w.data_offset;
  for (std::size_t i = 0; i < count; ++i, p += bytes_per_sample) {
    if (w.encoding == 3) {
      std::uint32_t raw = le32(p);
      float f;
      // Copies the bit pattern; reading the integer through a float pointer would break the
      // aliasing rules.
      std::memcpy(&f, &raw, sizeof f);
      out[i] = clamp16(f);
    } else if (w.bits == 8) {
      // Silence sits at 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      out[i] = static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);  // 8-bit WAV is unsigned
    } else {
      // Little-endian signed integers: the top two bytes are the 16-bit sample.
      out[i] = static_cast<std::int16_t>(le16(p + bytes_per_sample - 2));
    }
  }
  return out;
}

Result<SoundFileInfo> SoundFile::probe_ogg(const std::vector<std::uint8_t>& bytes) {
  if (!looks_like_ogg(bytes)) return Error{"not an Ogg file (no OggS header)"};
  // The pages and the first header alone: opening the decoder (its setup header, the codebooks and
  // tables) costs far more than the rest of a scene's sounds, and waits for the first decode.
  auto info = OggPages::read(bytes);
  if (!info) return info.error();
  if (info->channels < 1 || info->channels > 2)
    return Error{"Ogg Vorbis stream has " + std::to_string(info->channels) + " channels (1 or 2 expected)"};
  return SoundFileInfo{info->channels, info->sample_rate, info->frames};
}

// The decoder is opened only for its verdict and closed at once; nothing is kept for a later
// decode.
Status SoundFile::open_ogg(const std::vector<std::uint8_t>& bytes) {
  if (Status pages = OggPages::check(bytes); !pages) return pages;
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, nullptr);
  if (!v) return Error{"not a readable Ogg Vorbis stream (decoder error " + std::to_string(err) + ")"};
  stb_vorbis_close(v);
  return Status::ok();
}

std::vector<std::int16_t> SoundFile::decode_ogg(const std::vector<std::uint8_t>& bytes) {
  if (!OggPages::check(bytes)) return {};
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &data);
  if (frames <= 0 || !data) {
    std::free(data);
    return {};
  }
  // The decoder counts frames per channel, so the buffer holds frames times channels samples.
  std::vector<std::int16_t> out(data, data + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  // The decoder allocated this buffer with malloc and leaves it to the caller, hence free() here
  // and on the failure path, where a null pointer does no harm.
  std::free(data);
  return out;
}

}  // namespace kl
