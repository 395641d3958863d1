#pragma once
// The operating-system side of the system service, one per backend: opening a web address in
// the system browser and the device cameras. Headless runs use HeadlessOs, which does neither.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/system/CameraDevice.hpp"
#include "platform/system/CameraStream.hpp"

namespace kl {

class OsBridge {
 public:
  virtual ~OsBridge() = default;
  // Hands an http or https address (already checked) to the system browser without waiting.
  virtual Status open_web_address(const std::string& url) = 0;
  // The cameras, in the system's order.
  virtual std::vector<CameraDevice> list_cameras() = 0;
  // Starts capturing from `device` near the asked size and rate; the message says why it could not.
  virtual Result<std::unique_ptr<CameraStream>> open_camera(const CameraDevice& device, int width, int height, int fps) = 0;
  // Once a frame (finished helper processes are reaped).
  virtual void update() {}
};

}  // namespace kl
