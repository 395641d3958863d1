/*
 * Checks and logs requests, then passes them to the OsBridge. Live camera feeds belong to their
 * callers; the service holds weak references and refreshes them once a frame in after_input().
 */
#include "platform/system/SystemService.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/system/HeadlessOs.hpp"
#include "platform/system/WebAddress.hpp"

namespace kl {

SystemService::SystemService(std::unique_ptr<OsBridge> os) : os_(std::move(os)) {
  if (!os_) os_ = std::make_unique<HeadlessOs>();
}

Status SystemService::open_url(Engine& engine, const std::string& url) {
  Status ok = WebAddress::check(url);
  if (!ok) {
    engine.log().warning("open_url: refused '" + url + "': " + ok.message());
    return ok;
  }
  // Traced before the launch, so an accepted address is recorded even when the browser fails to
  // start.
  engine.trace().emit("url", {{"url", url}});
  Status launched = os_->open_web_address(url);
  if (!launched) engine.log().warning("open_url: '" + url + "' could not be opened: " + launched.message());
  return launched;
}

std::vector<CameraDevice> SystemService::list_cameras() { return os_->list_cameras(); }

std::shared_ptr<CameraFeed> SystemService::open_camera(Engine& engine, const std::string& device_name, int width,
                                                       int height, int fps) {
  // Test-card feeds are not added to feeds_, as they have no stream to poll.
  auto placeholder = [&](const std::string& why) {
    engine.log().warning("camera: " + why + "; showing a still test card");
    return std::make_shared<CameraFeed>(std::string(), width, height, fps, nullptr);
  };
  std::vector<CameraDevice> devices = os_->list_cameras();
  if (devices.empty()) return placeholder("no camera device");
  auto chosen = devices.begin();
  if (!device_name.empty()) {
    // Matches either name or id; when two cameras share a name, the first listed wins, and the id
    // picks the other.
    chosen = std::find_if(devices.begin(), devices.end(),
                          [&](const CameraDevice& d) { return d.name == device_name || d.id == device_name; });
    if (chosen == devices.end()) return placeholder("no camera named '" + device_name + "'");
  }
  auto stream = os_->open_camera(*chosen, width, height, fps);
  if (!stream) return placeholder("'" + chosen->name + "' could not be opened (" + stream.message() + ")");
  auto feed = std::make_shared<CameraFeed>(chosen->name, width, height, fps, std::move(*stream));
  // Stored as a weak pointer, so the camera closes when the caller drops the feed.
  feeds_.push_back(feed);
  return feed;
}

void SystemService::after_input(Engine& engine) {
  os_->update();
  for (auto it = feeds_.begin(); it != feeds_.end();) {
    auto feed = it->lock();
    // Drops feeds that were released, stopped or failed. One that fails below stays listed until
    // the next frame, when it is no longer live.
    if (!feed || !feed->is_live()) {
      it = feeds_.erase(it);
      continue;
    }
    std::string fault = feed->update();
    if (!fault.empty()) engine.log().warning("camera: '" + feed->device_name() + "' stopped (" + fault + "); showing a still test card");
    ++it;
  }
}

}  // namespace kl
