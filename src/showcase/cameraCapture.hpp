#pragma once
// Shows the device camera's live picture on its renderer. Without a camera (or when it is refused,
// and always headless) the renderer shows the still test card and `deviceName` stays empty. The
// camera closes when the scene goes.
#include <memory>
#include <string>

#include "platform/core.hpp"

namespace kl {

class CameraFeed;

class cameraCapture : public Component {
 public:
  static constexpr const char* kTypeName = "cameraCapture";
  static void reflect(TypeBuilder<cameraCapture>& t) { t.field("deviceName", &cameraCapture::deviceName); }

  std::string deviceName;            // the camera used, "" for none
  std::shared_ptr<CameraFeed> wct;   // the live picture

  void on_start() override;
  void on_destroy() override;
};

}  // namespace kl
