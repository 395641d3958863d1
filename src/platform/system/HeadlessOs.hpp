#pragma once
// The system of a headless run: no browser is started and there is no camera.
#include "platform/EngineInternal.hpp"
#include "platform/system/OsBridge.hpp"

namespace kl {

class HeadlessOs : public OsBridge {
 public:
  Status open_web_address(const std::string&) override { return {}; }
  std::vector<CameraDevice> list_cameras() override { return {}; }
  Result<std::unique_ptr<CameraStream>> open_camera(const CameraDevice&, int, int, int) override {
    return Error{"a headless run has no camera"};
  }
};

}  // namespace kl
