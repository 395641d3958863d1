#include "app/App.hpp"
#include "app/LaunchLog.hpp"

namespace {

// Sanitizer builds tear everything down, so that the leak check sees the whole run.
#if defined(__SANITIZE_ADDRESS__)
constexpr kl::AppExit kExit = kl::AppExit::tear_down;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr kl::AppExit kExit = kl::AppExit::tear_down;
#else
constexpr kl::AppExit kExit = kl::AppExit::quick;
#endif
#else
constexpr kl::AppExit kExit = kl::AppExit::quick;
#endif

}  // namespace

int main(int argc, char** argv) {
  int code = kl::run_app(argc, argv, {}, kExit);
  kl::launch_mark("returned");
  return code;
}
