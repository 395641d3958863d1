// Sound files: header read, decoded whole, and streamed.
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/VorbisStream.hpp"
#include "fuzz/FuzzEngine.hpp"

// Gives the same bytes to two readers in turn; a file the clip refuses is still opened as a
// stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  auto clip = kl::AudioClip::from_file_bytes("fuzz.ogg", bytes);
  if (clip) (void)(*clip)->samples();
  if (auto stream = kl::VorbisStream::open(bytes)) {
    std::int16_t buf[4096];
    // At most 64 reads, fewer once one returns zero or less.
    for (int i = 0; i < 64 && stream->read(buf, 4096 / 2) > 0; ++i) {
    }
  }
  return 0;
}
