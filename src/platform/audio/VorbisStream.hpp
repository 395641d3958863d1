#pragma once
// Decodes an Ogg Vorbis file piece by piece, for sounds too long to decode at once when they start
// (the menu music takes some 60 ms to decode whole, a hitch in the frame that starts it).
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

namespace kl {

class VorbisStream {
 public:
  // Null if the bytes are not a readable stream. The bytes must outlive the stream.
  static std::unique_ptr<VorbisStream> open(const std::vector<std::uint8_t>& bytes);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  // Fills `out` with up to `frames` frames (channels interleaved); fewer at the end, 0 after it.
  int read(std::int16_t* out, int frames);
  // Back to the first sample.
  void rewind();

 private:
  explicit VorbisStream(stb_vorbis* decoder);
  stb_vorbis* decoder_;
  int channels_ = 0;
  int sample_rate_ = 0;
};

}  // namespace kl
