#include "platform/backend/web/WebOs.hpp"

#include <emscripten/emscripten.h>

#include "platform/system/PlatformOs.hpp"

namespace kl {

namespace {

// clang-format off
EM_JS(int, kl_open_tab, (const char* url), {
  // With "noopener" the browser returns null even when the tab opened; only a throw is a refusal.
  try {
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

Status WebOs::open_web_address(const std::string& url) {
  if (!kl_open_tab(url.c_str())) return Error{"the browser refused to open " + url};
  return {};
}

std::unique_ptr<OsBridge> make_platform_os() { return std::make_unique<WebOs>(); }

}  // namespace kl
