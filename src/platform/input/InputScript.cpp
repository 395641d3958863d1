/*
 * Parses a timed input script into a list of events that feed_until later hands out. Each line is
 * cut at '#', split at whitespace, checked for its time and then matched by verb; the first bad
 * line ends the parse with an error and no script. A click becomes three events, the other verbs
 * one. Times may repeat but not fall, because feed_until stops at the first event that is not yet
 * due.
 */
#include "platform/input/InputScript.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kl {

namespace {

// The whole word must be a number, so "1.5x" fails. out may be written even on failure, so callers
// must check the result.
bool to_double(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // Positions become floats: a number past single precision would be infinity.
  return end == s.c_str() + s.size() && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}

bool to_int(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

Result<InputScript> InputScript::parse(const std::string& text, const std::string& file) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last_time = 0.0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so errors show the line number of the file.
    ++number;
    auto hash = line.find('#');
    if (hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    std::string where = file + ":" + std::to_string(number) + ": ";
    auto fail = [&](const std::string& what) { return Error{where + what}; };
    TimedInputEvent te;
    te.line = number;
    if (!to_double(w[0], te.time) || te.time < 0) return fail("expected a time in seconds, got '" + w[0] + "'");
    if (te.time < last_time) return fail("times must not go backwards (" + w[0] + " after " + std::to_string(last_time) + ")");
    last_time = te.time;
    if (w.size() < 2) return fail("expected a verb after the time");
    const std::string& verb = w[1];
    using K = InputEvent::Kind;
    auto need = [&](std::size_t n, const std::string& usage) -> bool {
      (void)usage;
      // n includes the time and the verb: "0.5 key down W" has 4 words. It must be tested before
      // w[2] and later words are read.
      return w.size() == n;
    };
    // p changes only when both words are numbers.
    auto read_xy = [&](std::size_t at, Vec2& p) {
      double x = 0, y = 0;
      if (!to_double(w[at], x) || !to_double(w[at + 1], y)) return false;
      p = Vec2(static_cast<float>(x), static_cast<float>(y));
      return true;
    };
    if (verb == "key") {
      if (!need(4, "") || (w[2] != "down" && w[2] != "up")) return fail("expected 'key down KEY' or 'key up KEY'");
      auto key = key_from_name(w[3]);
      if (!key) return fail("unknown key '" + w[3] + "'");
      te.event.kind = w[2] == "down" ? K::key_down : K::key_up;
      te.event.key = *key;
      script.events_.push_back(te);
    } else if (verb == "mouse") {
      if (!need(5, "") || (w[2] != "down" && w[2] != "up" && w[2] != "move"))
        return fail("expected 'mouse down|up|move X Y'");
      if (!read_xy(3, te.event.position)) return fail("expected pixel coordinates X Y");
      // The button keeps its default of 0, so a script's mouse events are for the left one.
      te.event.kind = w[2] == "down" ? K::mouse_down : w[2] == "up" ? K::mouse_up : K::mouse_move;
      script.events_.push_back(te);
    } else if (verb == "touch") {
      if (!need(6, "") || (w[2] != "began" && w[2] != "moved" && w[2] != "ended"))
        return fail("expected 'touch began|moved|ended ID X Y'");
      if (!to_int(w[3], te.event.touch_id) || te.event.touch_id < 0) return fail("expected a finger id, got '" + w[3] + "'");
      if (!read_xy(4, te.event.position)) return fail("expected pixel coordinates X Y");
      te.event.kind = w[2] == "began" ? K::touch_began : w[2] == "moved" ? K::touch_moved : K::touch_ended;
      script.events_.push_back(te);
    } else if (verb == "click") {
      if (!need(4, "")) return fail("expected 'click X Y'");
      if (!read_xy(2, te.event.position)) return fail("expected pixel coordinates X Y");
      // The copies share time, line and position. "2 click 100 50" stores a move, a press and a
      // release, all at time 2 and (100, 50).
      TimedInputEvent move = te, down = te, up = te;
      move.event.kind = K::mouse_move;
      down.event.kind = K::mouse_down;
      up.event.kind = K::mouse_up;  // waits one frame: it follows a press of the same frame
      script.events_.push_back(move);
      script.events_.push_back(down);
      script.events_.push_back(up);
    } else if (verb == "tap") {
      if (!need(3, "")) return fail("expected 'tap NAME'");
      te.event.kind = K::tap;
      // The name is only stored; the button's position is looked up when Input applies the event.
      te.event.target = w[2];
      script.events_.push_back(te);
    } else {
      return fail("unknown verb '" + verb + "' (key, mouse, touch, click, tap)");
    }
  }
  return script;
}

}  // namespace kl
