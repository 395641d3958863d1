#pragma once
// System: web addresses, quitting, the device camera. The same calls in every backend; headless
// runs trace the requests and start nothing.

// open_url(engine, url)        open an http or https address in the system browser; a `url` trace
//                              event {url}. Other addresses are refused with a log line. Nothing
//                              goes through a shell: the desktop starts xdg-open with the address
//                              as one argument.
// quit(engine)                 end the application after this frame (a `quit` trace event)
// list_cameras(engine)         the cameras the system lists, in its order (name, id)
// open_camera(engine, name, width, height, fps)
//                              a CameraFeed: a live texture of the named camera ("" = the first);
//                              without a camera, when it is refused, or headless: a still test card
//                              and one log line
#include "platform/system/System.hpp"

// CameraFeed: texture(), device_name(), is_live(), stop(); the texture's pixels change as the
// camera delivers pictures.
#include "platform/system/CameraFeed.hpp"

// The service behind these calls, the bridge a backend provides for it and its installer are the
// app's wiring (platform/wiring.hpp).
