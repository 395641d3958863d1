/*
 * Runs a PCG32 generator and maps its raw 32-bit draws to ranges. Results depend on the order of
 * calls, and an integer range may use up several draws.
 */
#include "platform/core/Random.hpp"

#include <utility>

namespace kl {

void Random::reseed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  next_u32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  next_u32();
}

std::uint32_t Random::next_u32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1u;
  // The full int range has 2^32 values, too many for the 32-bit span below, so one raw draw serves
  // directly.
  if (span > 0xffffffffULL) return static_cast<int>(static_cast<std::int64_t>(lo) + next_u32());
  // Rejection keeps the draw exactly uniform.
  auto s = static_cast<std::uint32_t>(span);
  // This is 2^32 mod s. For s = 6 it is 4, so draws 0 to 3 are repeated and the rest divide evenly
  // by 6.
  std::uint32_t limit = static_cast<std::uint32_t>(-s) % s;
  std::uint32_t r = next_u32();
  while (r < limit) r = next_u32();
  return static_cast<int>(static_cast<std::int64_t>(lo) + (r % s));
}

float Random::range(float lo, float hi) {
  float unit = static_cast<float>(next_u32() >> 8) * (1.0f / 16777216.0f);
  return lo + (hi - lo) * unit;
}

}  // namespace kl
