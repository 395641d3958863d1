/*
 * Keeps pair keys sorted and unique, so lookups can use binary search.
 */
#include "platform/physics/PairSet.hpp"

#include <algorithm>

namespace kl {

bool PairSet::contains(std::uint64_t key) const { return std::binary_search(keys_.begin(), keys_.end(), key); }

void PairSet::insert(std::uint64_t key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
  // A key already present is left alone; a new one goes in where the order holds.
  if (it == keys_.end() || *it != key) keys_.insert(it, key);
}

void PairSet::erase(std::uint64_t key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (it != keys_.end() && *it == key) keys_.erase(it);
}

void PairSet::erase_involving(std::uint32_t id) {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                             [id](std::uint64_t k) {
                               // The smaller id is in the upper half, the larger in the lower: ids
                               // 7 and 3 give (3 << 32) | 7, so both halves are tested.
                               return static_cast<std::uint32_t>(k >> 32) == id ||
                                      static_cast<std::uint32_t>(k & 0xffffffffu) == id;
                             }),
              keys_.end());
}

}  // namespace kl
