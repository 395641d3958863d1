/*
 * Gathers characters in line_ and sends them as one console message at each newline. Both
 * overrides go through put, and text with no newline yet waits in line_, even across a flush.
 */
#include "platform/backend/web/ConsoleLineStream.hpp"

#include <emscripten/console.h>

namespace kl {

void ConsoleLineBuffer::put(char c) {
  if (c != '\n') {
    line_.push_back(c);
    return;
  }
  emscripten_console_log(line_.c_str());
  line_.clear();
}

ConsoleLineBuffer::int_type ConsoleLineBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize ConsoleLineBuffer::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) put(s[i]);
  return n;
}

}  // namespace kl
