#pragma once
// What game code calls for the system: web addresses, quitting, cameras. Each works without a
// system service installed, as a headless run would.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/system/CameraDevice.hpp"
#include "platform/system/CameraFeed.hpp"

namespace kl {

class Engine;

// Opens an http or https address in the system browser (headless: only the `url` trace event).
Status open_url(Engine& engine, const std::string& url);
// Ends the application after this frame (a `quit` trace event).
void quit(Engine& engine);
// The cameras the system lists, in its order (none headless).
std::vector<CameraDevice> list_cameras(Engine& engine);
// Starts the named camera ("" = the first) near the asked size and rate as a live texture; without
// a camera, or when it is refused, a still test card and one log line.
std::shared_ptr<CameraFeed> open_camera(Engine& engine, const std::string& device_name, int width, int height, int fps);

}  // namespace kl
