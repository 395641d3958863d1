#pragma once
// An output stream whose lines go to the browser's console, one console message per line (the
// page's trace: a test reads the lines there).
#include "platform/EngineInternal.hpp"

#include <ostream>
#include <streambuf>
#include <string>

namespace kl {

class ConsoleLineBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  void put(char c);
  std::string line_;
};

class ConsoleLineStream : public std::ostream {
 public:
  ConsoleLineStream() : std::ostream(&buffer_) {}

 private:
  ConsoleLineBuffer buffer_;
};

}  // namespace kl
