#pragma once
// Counters and coins as the store holds them: a save edited by hand, or coins piling up over years,
// never wrap around and never turn a won match into a lost one.
#include <climits>

#include "platform/prefs.hpp"

namespace kl::counts {

// The match counters ("Round", "Win", "Lose") run from 0 to 2; any other stored value reads as a
// missing key does, 0.
inline int read_match_counter(const PreferenceStore& prefs, const char* key) {
  int v = prefs.get_int(key, 0);
  return v >= 0 && v <= 2 ? v : 0;
}

// Coins stay at the largest int rather than wrap.
inline int add_saturating(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace kl::counts
