#pragma once
// The system of a Linux desktop: web addresses go to xdg-open, cameras come through V4L2.
#include "platform/EngineInternal.hpp"
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/native/ChildProcesses.hpp"
#include "platform/system/OsBridge.hpp"

namespace kl {

class NativeOs : public OsBridge {
 public:
  // How a program is started; tests put a recorder here instead of starting a browser.
  using Launcher = std::function<Status(const std::vector<std::string>& argv)>;
  NativeOs();
  explicit NativeOs(Launcher launcher);

  // The argument vector that opens `url` in the system browser.
  static std::vector<std::string> browser_command(const std::string& url);

  Status open_web_address(const std::string& url) override;
  std::vector<CameraDevice> list_cameras() override;
  Result<std::unique_ptr<CameraStream>> open_camera(const CameraDevice& device, int width, int height, int fps) override;
  void update() override { children_.reap(false); }

  ChildProcesses& children() { return children_; }

 private:
  ChildProcesses children_;
  Launcher launcher_;
};

}  // namespace kl
