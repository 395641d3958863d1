#pragma once
// The seeded random draw. Its own generator and range reduction, so that every platform draws the
// same numbers from the same seed (the standard distributions differ between libraries).
#include <cstdint>

namespace kl {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  // A whole number uniformly between lo and hi, both included (lo > hi swaps them).
  int range(int lo, int hi);
  // A float uniformly in [lo, hi).
  float range(float lo, float hi);
  // Next raw 32 bits (PCG32).
  std::uint32_t next_u32();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace kl
