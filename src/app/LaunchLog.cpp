#include "app/LaunchLog.hpp"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace kl {

void launch_mark(const char* phase) {
  static std::FILE* out = [] {
    const char* path = std::getenv("KICKLINE_LAUNCH_LOG");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  if (!out) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Flushed at once: a fast exit may skip the stream's own flush.
  std::fprintf(out, "%s %lld\n", phase, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(out);
}

}  // namespace kl
