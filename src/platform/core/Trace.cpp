/*
 * Hands each event to the matching listeners first and then, if a stream is open, writes it as one
 * line of JSON stamped with the frame and time last set.
 */
#include "platform/core/Trace.hpp"

#include <cstdlib>

#include "platform/core/NumberFormat.hpp"

namespace kl {

void Trace::open(std::unique_ptr<std::ostream> out) { out_ = std::move(out); }

void Trace::set_frame(std::int64_t frame, double time) {
  frame_ = frame;
  time_ = time;
}

void Trace::emit(const std::string& event, const TraceFields& fields) {
  for (auto& l : listeners_)
    if (l.event.empty() || l.event == event) l.call(event, fields);
  if (!out_) return;
  nlohmann::ordered_json line;
  line["frame"] = frame_;
  line["time"] = time_;
  line["event"] = event;
  // Copied after the stamps to keep them first in the line; a field with the name of a stamp would
  // overwrite its value. In the dump, invalid UTF-8 is replaced instead of throwing.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  *out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void Trace::add_listener(std::function<void(const std::string&, const TraceFields&)> listener) {
  listeners_.push_back({std::string(), std::move(listener)});
}

void Trace::add_listener(std::string event, std::function<void(const std::string&, const TraceFields&)> listener) {
  listeners_.push_back({std::move(event), std::move(listener)});
}

bool Trace::wants(std::string_view event) const {
  if (out_) return true;
  for (const Listener& l : listeners_)
    if (l.event.empty() || l.event == event) return true;
  return false;
}

void Trace::flush() {
  if (out_) out_->flush();
}

// JSON has no infinity or NaN, so those become null. Going through text makes 0.1f print as 0.1,
// where plain widening to double would give 0.10000000149011612.
nlohmann::ordered_json Trace::float_value(float v) {
  if (!std::isfinite(v)) return nullptr;
  return std::strtod(format_float(v).c_str(), nullptr);
}

}  // namespace kl
