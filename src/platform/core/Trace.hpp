#pragma once
// The trace: one flat JSON object a line, {"frame", "time", "event", ...the event's own fields}.
// Tests outside the code read it; events are only ever added, never changed.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

using TraceFields = nlohmann::ordered_json;

class Trace {
 public:
  // Lines go to `out` (may be null: no trace is written, events are still counted).
  void open(std::unique_ptr<std::ostream> out);
  // The frame and its start time (unscaled seconds) stamped on every later event.
  void set_frame(std::int64_t frame, double time);
  // Write one event line with its fields after frame, time and event.
  void emit(const std::string& event, const TraceFields& fields = TraceFields::object());
  // Subscribe to every event (tests and the autoplay bot read the trace live), or to one only.
  void add_listener(std::function<void(const std::string& event, const TraceFields& fields)> listener);
  void add_listener(std::string event, std::function<void(const std::string& event, const TraceFields& fields)> listener);
  bool is_open() const { return out_ != nullptr; }
  // Whether the event would reach anyone, the file or a listener: frequent events skip building
  // their fields (object paths, JSON) when nobody reads them.
  bool wants(std::string_view event) const;
  void flush();

  // A float field as the shortest decimal that reads back as the same single-precision value.
  static nlohmann::ordered_json float_value(float v);

 private:
  std::unique_ptr<std::ostream> out_;
  std::int64_t frame_ = 0;
  double time_ = 0.0;
  struct Listener {
    std::string event;  // empty: every event
    std::function<void(const std::string&, const TraceFields&)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace kl
