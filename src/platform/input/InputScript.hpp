#pragma once
// A timed input script: one event a line, "<seconds> <verb> <args>", '#' starts a comment.
//   key down KEY | key up KEY
//   mouse down X Y | mouse up X Y | mouse move X Y
//   touch began ID X Y | touch moved ID X Y | touch ended ID X Y
//   click X Y      press now, release one frame later
//   tap NAME       a finger on the centre of the active button named NAME, lifted one frame later
// Times are unscaled seconds since the run began; an event at time t reaches the first frame that
// starts at or after t. Positions are screen pixels, origin top-left.
#include "platform/EngineInternal.hpp"
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/input/InputEvent.hpp"

namespace kl {

struct TimedInputEvent {
  double time = 0.0;
  InputEvent event;
  int line = 0;
};

class InputScript {
 public:
  // Parses the whole text; a malformed line is an error "FILE:LINE: what is wrong".
  static Result<InputScript> parse(const std::string& text, const std::string& file);
  const std::vector<TimedInputEvent>& events() const { return events_; }
  // Hands every event due by `frame_start_time` to `sink`, in script order.
  template <class Sink>
  void feed_until(double frame_start_time, Sink&& sink) {
    while (next_ < events_.size() && events_[next_].time <= frame_start_time + 1e-9) sink(events_[next_++].event);
  }
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<TimedInputEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace kl
