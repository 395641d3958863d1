#pragma once
// Which addresses may be handed to the system browser: http and https only, with a host, and no
// spaces or control characters.
#include "platform/EngineInternal.hpp"
#include <string>

#include "platform/core/Result.hpp"

namespace kl {

class WebAddress {
 public:
  // Ok for an address the browser may open; otherwise the reason.
  static Status check(const std::string& url);
};

}  // namespace kl
