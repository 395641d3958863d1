#pragma once
// The system of the platform this build runs on; each backend defines it (native: xdg-open and V4L2).
#include "platform/EngineInternal.hpp"
#include <memory>

#include "platform/system/OsBridge.hpp"

namespace kl {

std::unique_ptr<OsBridge> make_platform_os();

}  // namespace kl
