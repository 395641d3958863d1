#include "platform/physics/ContactTracker.hpp"

namespace kl {

void ContactTracker::clear() {
  touching_.clear();
  now_.clear();
  pending_.clear();
  cursor_ = 0;
}

void ContactTracker::begin_step() {
  now_.clear();
  pending_.clear();
  cursor_ = 0;
}

void ContactTracker::deliver() {
  std::vector<PendingContact> batch;
  batch.swap(pending_);
  deliver_contacts(batch);
  batch.clear();
  if (pending_.empty()) pending_.swap(batch);  // keep the storage
}

}  // namespace kl
