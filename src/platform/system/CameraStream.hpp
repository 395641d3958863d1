#pragma once
// An open camera delivering pictures (a backend's; V4L2 on Linux).
#include <cstdint>
#include <string>
#include <vector>

namespace kl {

class CameraStream {
 public:
  virtual ~CameraStream() = default;
  // The newest picture since the last call, as RGBA8 rows top first; false when none is new.
  virtual bool read_frame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
  // Non-empty once the stream has failed (unplugged, read error); it delivers nothing more.
  virtual std::string fault() const = 0;
};

}  // namespace kl
