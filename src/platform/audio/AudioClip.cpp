/*
 * Builds sound clips from file bytes, from samples in memory, or as empty placeholders filled in
 * later. Loading recognises the format and probes it for channels, rate and frames, while the
 * bytes are kept undecoded. Decoding and the decoder check each run on first request, and their
 * results are cached in mutable members. arrive() replaces the data and resets those caches, so
 * both run afresh on the new file.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/audio/SoundFile.hpp"
#include "platform/core/AssetStore.hpp"

namespace kl {

Result<std::shared_ptr<Asset>> AudioClip::load(const std::string& path, AssetStore& store) {
  auto bytes = store.read_bytes(path);
  if (!bytes) return bytes.error();
  auto clip = from_file_bytes(path, std::move(*bytes));
  if (!clip) return clip.error();
  return std::shared_ptr<Asset>(*clip);
}

Result<std::shared_ptr<AudioClip>> AudioClip::from_file_bytes(const std::string& path, std::vector<std::uint8_t> bytes) {
  auto clip = std::make_shared<AudioClip>();
  clip->set_path(path);
  // Starts as an error only because a Result must hold something; both branches that go on
  // overwrite it.
  Result<SoundFileInfo> info = Error{""};
  if (SoundFile::looks_like_ogg(bytes)) {
    clip->format_ = Format::vorbis;
    info = SoundFile::probe_ogg(bytes);
  } else if (SoundFile::looks_like_wav(bytes)) {
    clip->format_ = Format::wav;
    info = SoundFile::probe_wav(bytes);
  } else {
    return Error{path + ": not a sound file (Ogg Vorbis or WAV expected)"};
  }
  if (!info) return Error{path + ": " + info.message()};
  clip->channels_ = info->channels;
  clip->sample_rate_ = info->sample_rate;
  clip->frames_ = info->frames;
  clip->file_bytes_ = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::from_samples(const std::string& name, int channels, int sample_rate,
                                                   std::vector<std::int16_t> interleaved) {
  auto clip = std::make_shared<AudioClip>();
  clip->set_path(name);
  clip->format_ = Format::samples;
  clip->channels_ = channels < 1 ? 1 : (channels > 2 ? 2 : channels);
  clip->sample_rate_ = sample_rate > 0 ? sample_rate : 44100;
  // Counted before the vector is moved away. Integer division drops an incomplete last frame: 7
  // stereo samples make 3 frames.
  clip->frames_ = static_cast<std::int64_t>(interleaved.size()) / clip->channels_;
  clip->samples_ = std::move(interleaved);
  clip->decoded_ = true;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::awaiting(const std::string& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->set_path(path);
  clip->format_ = Format::vorbis;
  clip->awaiting_ = true;
  // With this set, samples() returns its empty vector instead of handing no bytes to the decoder.
  clip->decoded_ = true;  // nothing to decode yet
  return clip;
}

Status AudioClip::arrive(std::vector<std::uint8_t> bytes) {
  // Parsed into a separate clip first, so a bad file returns its error and leaves this clip as it
  // was, still awaiting if it was.
  auto made = from_file_bytes(path(), std::move(bytes));
  if (!made) return made.error();
  AudioClip& c = **made;
  format_ = c.format_;
  channels_ = c.channels_;
  sample_rate_ = c.sample_rate_;
  frames_ = c.frames_;
  file_bytes_ = std::move(c.file_bytes_);
  samples_.clear();
  decoded_ = false;
  decoder_checked_ = false;
  decoder_fault_.clear();
  awaiting_ = false;
  return {};
}

// Only Ogg Vorbis is tested; other formats report ok. A clip still awaiting its file also reports
// ok, but without marking the check done, so the real test can run after arrive().
Status AudioClip::decodable() const {
  if (!decoder_checked_ && format_ == Format::vorbis && !awaiting_) {
    decoder_checked_ = true;
    if (Status s = SoundFile::open_ogg(file_bytes_); !s) decoder_fault_ = s.message();
  }
  if (decoder_fault_.empty()) return Status::ok();
  return Error{path() + ": " + decoder_fault_};
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (!decoded_) {
    // Set before decoding, so a file that yields no samples is not decoded again on each call.
    decoded_ = true;
    samples_ = format_ == Format::vorbis ? SoundFile::decode_ogg(file_bytes_) : SoundFile::decode_wav(file_bytes_);
  }
  return samples_;
}

}  // namespace kl
