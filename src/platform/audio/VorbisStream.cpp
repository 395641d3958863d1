/*
 * Wraps an stb_vorbis decoder that reads from the caller's bytes without copying them. open()
 * creates it after the page check, read() advances it, rewind() starts it over and the destructor
 * closes it.
 */
#include "platform/audio/VorbisStream.hpp"

#include "platform/audio/OggPages.hpp"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace kl {

std::unique_ptr<VorbisStream> VorbisStream::open(const std::vector<std::uint8_t>& bytes) {
  if (!OggPages::check(bytes)) return nullptr;
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, nullptr);
  if (!v) return nullptr;
  return std::unique_ptr<VorbisStream>(new VorbisStream(v));
}

VorbisStream::VorbisStream(stb_vorbis* decoder) : decoder_(decoder) {
  stb_vorbis_info info = stb_vorbis_get_info(decoder_);
  channels_ = info.channels;
  sample_rate_ = static_cast<int>(info.sample_rate);
}

VorbisStream::~VorbisStream() { stb_vorbis_close(decoder_); }

int VorbisStream::read(std::int16_t* out, int frames) {
  int done = 0;
  // The decoder hands out at most one packet's worth at a time: ask until full or at the end.
  while (done < frames) {
    // The length passed is in samples but the result is in frames: with 100 of 256 stereo frames
    // done, writing resumes at out + 200 with room for 312 samples.
    int got = stb_vorbis_get_samples_short_interleaved(decoder_, channels_, out + done * channels_,
                                                       (frames - done) * channels_);
    if (got <= 0) break;
    done += got;
  }
  return done;
}

void VorbisStream::rewind() { stb_vorbis_seek_start(decoder_); }

}  // namespace kl
