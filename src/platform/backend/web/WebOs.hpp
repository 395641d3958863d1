#pragma once
// The system of a browser page: a web address opens in a new tab; the page offers no camera.
#include "platform/EngineInternal.hpp"

#include "platform/system/OsBridge.hpp"

namespace kl {

class WebOs : public OsBridge {
 public:
  // Opened inside the tap's user activation (the tap was handled this frame), so no pop-up blocker
  // stops it.
  Status open_web_address(const std::string& url) override;
  std::vector<CameraDevice> list_cameras() override { return {}; }
  Result<std::unique_ptr<CameraStream>> open_camera(const CameraDevice&, int, int, int) override {
    return Error{"the browser build has no camera"};
  }
};

}  // namespace kl
