#pragma once
// A float that a clip carries beside its joint tracks ("ColliderHeight"): keys joined by straight lines.
#include <string>
#include <vector>

namespace kl {

struct FloatCurve {
  std::string name;
  std::vector<float> times;   // seconds, increasing
  std::vector<float> values;  // one per time

  // The value at `t` seconds; held flat before the first key and after the last.
  float sample(float t) const;
};

}  // namespace kl
