#pragma once
// The system service: opening web addresses, quitting, the device cameras. It checks and traces
// every request the same way in every backend and leaves the doing to an OsBridge (none headless).
#include "platform/EngineInternal.hpp"
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Result.hpp"
#include "platform/system/CameraDevice.hpp"
#include "platform/system/CameraFeed.hpp"
#include "platform/system/OsBridge.hpp"

namespace kl {

class SystemService : public EngineSystem {
 public:
  explicit SystemService(std::unique_ptr<OsBridge> os);
  const char* name() const override { return "system"; }

  // Opens an http or https address in the system browser: a `url` trace event, then the OS.
  // Any other address is refused with a log line.
  Status open_url(Engine& engine, const std::string& url);
  // The cameras the system lists, in its order.
  std::vector<CameraDevice> list_cameras();
  // A live picture of the named camera ("" = the first), or the test card and one log line.
  std::shared_ptr<CameraFeed> open_camera(Engine& engine, const std::string& device_name, int width, int height, int fps);

  // Each frame: new camera pictures, finished helper processes.
  void after_input(Engine& engine) override;

  OsBridge& os() { return *os_; }

 private:
  std::unique_ptr<OsBridge> os_;
  std::vector<std::weak_ptr<CameraFeed>> feeds_;
};

}  // namespace kl
