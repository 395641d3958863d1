#pragma once
// A sorted set of collider pairs (by their physics ids): the pairs that touched in the last step,
// the pairs told to ignore each other. Sorted vectors keep iteration order fixed and lookups cheap.
#include <cstdint>
#include <vector>

namespace kl {

class PairSet {
 public:
  // The key of the pair {a, b}, whichever comes first.
  static std::uint64_t key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
  }

  bool contains(std::uint64_t key) const;
  void insert(std::uint64_t key);
  void erase(std::uint64_t key);
  // Drops every pair that has `id` on either side.
  void erase_involving(std::uint32_t id);
  void clear() { keys_.clear(); }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }

  // Replaces the contents with keys already in ascending order.
  void assign_sorted(std::vector<std::uint64_t>& keys) { keys_.swap(keys); }
  const std::vector<std::uint64_t>& keys() const { return keys_; }

 private:
  std::vector<std::uint64_t> keys_;
};

}  // namespace kl
