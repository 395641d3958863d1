#include "showcase/cameraCapture.hpp"

#include "platform/core.hpp"
#include "platform/render.hpp"
#include "platform/system.hpp"

namespace kl {

void cameraCapture::on_start() {
  std::vector<CameraDevice> devices = list_cameras(engine());
  const std::string first = devices.empty() ? std::string() : devices.front().name;
  // Asking for no name when there is none gets the test card with its one log line.
  wct = open_camera(engine(), first, 400, 300, 12);
  deviceName = wct ? wct->device_name() : std::string();
  if (MeshRenderer* r = object().get_component<MeshRenderer>(); r && wct) r->set_texture(wct->texture());
}

void cameraCapture::on_destroy() {
  if (wct) wct->stop();
  wct.reset();
}

}  // namespace kl
