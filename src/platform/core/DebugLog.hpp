#pragma once
// The debug log: every line goes to the trace as a `log` event; warnings and errors also go to
// stderr, the game's own debug lines only when the run is verbose (they can come every frame).
#include <string>

namespace kl {

class Trace;

class DebugLog {
 public:
  explicit DebugLog(Trace& trace) : trace_(trace) {}
  // A plain debug line of the game ("back", "Head Hit").
  void info(const std::string& text);
  // Something is wrong but play goes on; the trace line carries "level": "warning".
  void warning(const std::string& text);
  // A fault that stops what was asked for (an unknown scene, say); also an `error` trace event.
  void error(const std::string& text);
  // Silence stderr (benchmarks); the trace still gets every line.
  void set_quiet(bool quiet) { quiet_ = quiet; }
  // Debug lines on stderr too (--verbose); the sound libraries may then speak for themselves.
  void set_verbose(bool verbose) { verbose_ = verbose; }
  bool verbose() const { return verbose_; }

 private:
  Trace& trace_;
  bool quiet_ = false;
  bool verbose_ = false;
};

}  // namespace kl
