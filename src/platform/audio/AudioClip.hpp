#pragma once
// A sound asset (Ogg Vorbis or WAV). Its length, channels and rate are read when it loads, in every
// backend, headless too: whether a source "is playing" follows the length. The samples are decoded
// when a sound device first needs them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class AssetStore;

class AudioClip : public Asset {
 public:
  static constexpr const char* kKind = "sound";

  enum class Format { vorbis, wav, samples };

  // Length in seconds.
  double length() const { return sample_rate_ > 0 ? static_cast<double>(frames_) / sample_rate_ : 0.0; }
  // Sample frames (one sample per channel each).
  std::int64_t frames() const { return frames_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  Format format() const { return format_; }

  // 16-bit samples, channels interleaved; decoded on first use (empty if the file cannot be decoded).
  const std::vector<std::int16_t>& samples() const;
  // Whether the samples can be decoded: an Ogg Vorbis file's setup header is first read by the
  // decoder, not at load. Asked when a device could not start the clip; the answer is kept.
  Status decodable() const;
  // Long Ogg Vorbis clips (music, ambience) are better decoded piece by piece while they play
  // (VorbisStream over file_bytes()) than whole when they start.
  static constexpr double kStreamFromSeconds = 5.0;
  bool better_streamed() const { return format_ == Format::vorbis && length() > kStreamFromSeconds; }
  const std::vector<std::uint8_t>& file_bytes() const { return file_bytes_; }

  // Reads the header of an Ogg Vorbis or WAV file and keeps its bytes for decoding later.
  static Result<std::shared_ptr<Asset>> load(const std::string& path, AssetStore& store);
  // The same from bytes in memory; `path` names the clip in messages and traces.
  static Result<std::shared_ptr<AudioClip>> from_file_bytes(const std::string& path, std::vector<std::uint8_t> bytes);
  // A clip made in memory (generated sounds, tests). One or two channels.
  static std::shared_ptr<AudioClip> from_samples(const std::string& name, int channels, int sample_rate,
                                                 std::vector<std::int16_t> interleaved);

  // A clip whose file is still on its way (a browser fetches some packs after the first frame):
  // silent and of no length until arrive() gives it its file. Meant for looping music, which
  // plays until stopped whatever its length.
  static std::shared_ptr<AudioClip> awaiting(const std::string& path);
  bool awaiting_file() const { return awaiting_; }
  // The file has come: the clip becomes what load() would have made of it.
  Status arrive(std::vector<std::uint8_t> bytes);

 private:
  Format format_ = Format::samples;
  int channels_ = 0;
  int sample_rate_ = 0;
  std::int64_t frames_ = 0;
  std::vector<std::uint8_t> file_bytes_;
  mutable std::vector<std::int16_t> samples_;
  mutable bool decoded_ = false;
  mutable bool decoder_checked_ = false;
  mutable std::string decoder_fault_;
  bool awaiting_ = false;
};

}  // namespace kl
