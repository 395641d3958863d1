/*
 * Sends each message to stderr, subject to the quiet and verbose flags, and separately to the
 * trace, which those flags do not affect.
 */
#include "platform/core/DebugLog.hpp"

#include <cstdio>

#include "platform/core/Trace.hpp"

namespace kl {

void DebugLog::info(const std::string& text) {
  if (verbose_ && !quiet_) std::fprintf(stderr, "%s\n", text.c_str());
  if (trace_.wants("log")) trace_.emit("log", {{"text", text}});
}

void DebugLog::warning(const std::string& text) {
  if (!quiet_) std::fprintf(stderr, "warning: %s\n", text.c_str());
  if (trace_.wants("log")) trace_.emit("log", {{"text", text}, {"level", "warning"}});
}

void DebugLog::error(const std::string& text) {
  if (!quiet_) std::fprintf(stderr, "error: %s\n", text.c_str());
  // Emitted without asking wants first, unlike the log events above.
  trace_.emit("error", {{"text", text}});
}

}  // namespace kl
