#pragma once
// A camera the system lists.
#include <string>

namespace kl {

struct CameraDevice {
  std::string name;  // what the device calls itself ("Integrated Camera")
  std::string id;    // how the backend finds it again ("/dev/video0")
};

}  // namespace kl
