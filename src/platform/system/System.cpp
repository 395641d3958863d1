/*
 * Forwards the free functions to the engine's installed SystemService, or to a shared headless
 * one; quitting goes straight to the engine.
 */
#include "platform/system/System.hpp"

#include "platform/core/Engine.hpp"
#include "platform/system/SystemService.hpp"

namespace kl {

namespace {
// Without the service, requests are checked and traced as a headless run would.
SystemService& fallback() {
  // Built on first use and shared by all engines without the service. Its bridge opens no camera,
  // so no feed of its ever needs the per-frame update.
  static SystemService headless(nullptr);
  return headless;
}
SystemService& service(Engine& engine) {
  SystemService* s = engine.system<SystemService>();
  return s ? *s : fallback();
}
}  // namespace

Status open_url(Engine& engine, const std::string& url) { return service(engine).open_url(engine, url); }

void quit(Engine& engine) { engine.request_quit(); }

std::vector<CameraDevice> list_cameras(Engine& engine) { return service(engine).list_cameras(); }

std::shared_ptr<CameraFeed> open_camera(Engine& engine, const std::string& device_name, int width, int height, int fps) {
  return service(engine).open_camera(engine, device_name, width, height, fps);
}

}  // namespace kl
