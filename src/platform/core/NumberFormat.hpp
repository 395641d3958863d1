#pragma once
// Shortest decimal text that reads back as the same value: 2.5f - 0.8f is written "1.7".
#include "platform/EngineInternal.hpp"
#include <string>

namespace kl {

// Shortest digits that round-trip a single-precision value ("1.7", "0.1", "1e+30", "-0").
std::string format_float(float value);

// Shortest digits that round-trip a double ("0.7", "0.016666666666666666").
std::string format_double(double value);

}  // namespace kl
