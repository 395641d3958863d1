#pragma once
// Which collider pairs touch, step by step, for a physics world: a pair that touches now and did not
// at the end of the last step sends its enter callbacks. Those wait in a queue until the search is
// over, so callbacks that move or switch colliders cannot disturb it. It also keeps the pairs told to
// ignore each other, the same way for both worlds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/PairSet.hpp"
#include "platform/physics/PendingContact.hpp"

namespace kl {

class ContactTracker {
 public:
  // The pairs that touched at the end of the last step (a removed or ignoring collider leaves it).
  PairSet& touching() { return touching_; }
  // Callbacks queued in this step's search.
  std::vector<PendingContact>& pending() { return pending_; }
  // Forgets every pair, ignored ones included (a scene unloads).
  void clear();

  // Ignoring a pair: no contacts, callbacks or pushing between them; a pair that touched stops
  // touching. Refused for a collider outside the world (id 0) and for a collider with itself.
  void set_ignored(std::uint32_t a, std::uint32_t b, bool ignore);
  bool is_ignored(std::uint64_t key) const { return !ignored_.empty() && ignored_.contains(key); }
  // A collider leaves the world: its pairs go from both sets.
  void forget(std::uint32_t id) {
    touching_.erase_involving(id);
    ignored_.erase_involving(id);
  }

  // Starts a search; its pairs must then be reported in ascending key order (ids grow in entry
  // order, so a search over entry pairs gives them so: the new set needs no sort).
  void begin_step();
  // `key` touches now. If it is new, `queue(start)` adds its callbacks to pending() from index
  // `start`; they are kept only if everyone who would hear them has started, otherwise the pair
  // counts as not touching yet and a later step starts it anew.
  template <class Queue>
  void touching_now(std::uint64_t key, Queue&& queue) {
    const std::vector<std::uint64_t>& before = touching_.keys();
    while (cursor_ < before.size() && before[cursor_] < key) ++cursor_;
    if (cursor_ == before.size() || before[cursor_] != key) {
      const std::size_t start = pending_.size();
      queue(start);
      if (any_unstarted_listener(pending_, start)) {
        pending_.resize(start);
        return;
      }
    }
    now_.push_back(key);
  }
  void end_step() { touching_.assign_sorted(now_); }
  // Sends the queued callbacks from a batch of their own: a callback may reach back into the world.
  void deliver();

 private:
  PairSet touching_;
  PairSet ignored_;
  std::vector<std::uint64_t> now_;
  std::vector<PendingContact> pending_;
  std::size_t cursor_ = 0;
};

}  // namespace kl
