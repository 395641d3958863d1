/*
 * Keeps the pair sets between steps and sends queued callbacks after the search.
 */
#include "platform/physics/ContactTracker.hpp"

namespace kl {

void ContactTracker::clear() {
  touching_.clear();
  now_.clear();
  pending_.clear();
  cursor_ = 0;
  ignored_.clear();
}

void ContactTracker::set_ignored(std::uint32_t a, std::uint32_t b, bool ignore) {
  if (a == 0 || b == 0 || a == b) return;
  std::uint64_t k = PairSet::key(a, b);
  if (ignore) {
    ignored_.insert(k);
    // If the two still overlap once ignoring ends, the pair counts as new and its callbacks are
    // sent again.
    touching_.erase(k);
  } else {
    ignored_.erase(k);
  }
}

void ContactTracker::begin_step() {
  now_.clear();
  pending_.clear();
  cursor_ = 0;
}

void ContactTracker::deliver() {
  std::vector<PendingContact> batch;
  // Contacts queued by a callback land in the emptied pending_, so the loop over batch is not
  // disturbed.
  batch.swap(pending_);
  deliver_contacts(batch);
  batch.clear();
  if (pending_.empty()) pending_.swap(batch);  // keep the storage
}

}  // namespace kl
