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

}  // namespace

std::string format_float(float value) {
  if (!std::isfinite(value)) return non_finite(value);
  char buf[48];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

std::string format_double(double value) {
  if (!std::isfinite(value)) return non_finite(value);
  char buf[48];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

}  // namespace kl
