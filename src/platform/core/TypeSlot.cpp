/*
 * Counts up from zero atomically, so concurrent callers get different numbers.
 */
#include "platform/core/TypeSlot.hpp"

#include <atomic>

namespace kl {

std::size_t next_type_slot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace kl
