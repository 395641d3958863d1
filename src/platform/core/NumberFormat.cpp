#include "platform/core/NumberFormat.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kl {

namespace {

// JSON has no NaN or infinity; they are written as null by the JSON writers, and as text here.
std::string non_finite(double value) {
  if (std::isnan(value)) return "nan";
  return value > 0 ? "inf" : "-inf";
}


// Writes the shortest digits as plain decimals where that reads naturally (1000, 0.001), and
// in exponent form for very large or small magnitudes, like JavaScript does.
template <class T, class Parse>
std::string shortest(T value, int max_digits, Parse parse) {
  if (!std::isfinite(value)) return non_finite(static_cast<double>(value));
  char buf[64];
  int digits = 1;
  for (; digits <= max_digits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (parse(buf) == value) break;
  }
  // buf is "-d.ddde+XX": split into sign, digit string and exponent.
  std::string sci = buf;
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  auto e = sci.find('e');
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string mantissa;
  for (std::size_t i = 0; i < e; ++i)
    if (sci[i] != '.') mantissa += sci[i];
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string out = negative ? "-" : "";
  int n = static_cast<int>(mantissa.size());
  if (exponent >= 21 || exponent < -7) {
    out += mantissa.substr(0, 1);
    if (n > 1) out += "." + mantissa.substr(1);
    out += (exponent < 0 ? "e-" : "e+") + std::to_string(exponent < 0 ? -exponent : exponent);
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else if (exponent + 1 >= n) {
    out += mantissa + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
  } else {
    out += mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           mantissa.substr(static_cast<std::size_t>(exponent + 1));
  }
  return out;
}

}  // namespace

std::string format_float(float value) {
  return shortest(value, 9, [](const char* s) { return std::strtof(s, nullptr); });
}

std::string format_double(double value) {
  return shortest(value, 17, [](const char* s) { return std::strtod(s, nullptr); });
}


}  // namespace kl
