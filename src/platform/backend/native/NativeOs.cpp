/*
 * Connects the engine's system interface to a Linux desktop: web addresses are opened by a started
 * program, cameras by V4l2Camera. Started programs stay in children_ until update() reaps them.
 */
#include "platform/backend/native/NativeOs.hpp"

#include "platform/backend/native/V4l2Camera.hpp"
#include "platform/system/PlatformOs.hpp"

namespace kl {

// The launcher holds this, so the object must stay where it was built; its ChildProcesses member
// already forbids copying. The pid is dropped here, as children_ keeps it for reaping.
NativeOs::NativeOs()
    : launcher_([this](const std::vector<std::string>& argv) -> Status {
        auto pid = children_.spawn(argv);
        if (!pid) return pid.error();
        return {};
      }) {}

NativeOs::NativeOs(Launcher launcher) : launcher_(std::move(launcher)) {}

std::vector<std::string> NativeOs::browser_command(const std::string& url) { return {"xdg-open", url}; }

Status NativeOs::open_web_address(const std::string& url) { return launcher_(browser_command(url)); }

std::vector<CameraDevice> NativeOs::list_cameras() { return V4l2Camera::list(); }

Result<std::unique_ptr<CameraStream>> NativeOs::open_camera(const CameraDevice& device, int width, int height, int fps) {
  return V4l2Camera::open(device.id, width, height, fps);
}

std::unique_ptr<OsBridge> make_platform_os() { return std::make_unique<NativeOs>(); }

}  // namespace kl
