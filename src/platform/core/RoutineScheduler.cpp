/*
 * Drives coroutines by handle: start resumes a routine at once up to its first wait, and each
 * resume_ready call resumes those whose recorded wait has run out. Times and the frame number come
 * in as arguments, so the scheduler reads no clock. A resumed routine may start or stop others, so
 * entries are looked up again by handle after a resume, and stopped ones stay in the list until a
 * sweep made with depth_ back at zero.
 */
#include "platform/core/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"

namespace kl {

namespace {

// Floating sums of frame times land a hair under whole seconds; a wait of 3 s must not take a frame more.
constexpr double kTimeSlack = 1e-9;

void anchor(RoutineWait& w, double scaled_time, double unscaled_time, std::int64_t frame) {
  w.since_frame = frame;
  if (w.kind == RoutineWait::Kind::seconds) w.resume_at = scaled_time + w.seconds;
  if (w.kind == RoutineWait::Kind::unscaled_seconds) w.resume_at = unscaled_time + w.seconds;
  w.anchored = true;
}

bool ready(const RoutineWait& w, double scaled_time, double unscaled_time, std::int64_t frame) {
  // A wait anchored in frame 10 cannot end before frame 11, even one of 0 seconds, so a routine
  // that loops on such waits takes one step a frame instead of spinning.
  if (frame <= w.since_frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::none:
    case RoutineWait::Kind::next_frame: return true;
    case RoutineWait::Kind::seconds: return scaled_time + kTimeSlack >= w.resume_at;
    case RoutineWait::Kind::unscaled_seconds: return unscaled_time + kTimeSlack >= w.resume_at;
    case RoutineWait::Kind::until: return !w.condition || w.condition();
  }
  return true;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { clear(); }

bool RoutineScheduler::run(Entry& e, double scaled_time, double unscaled_time, std::int64_t frame) {
  Routine::Handle h = e.handle;
  e.running = true;
  ++depth_;
  h.resume();
  --depth_;
  // `e` may have moved if routines were started meanwhile; find it again by handle.
  auto it = std::find_if(entries_.begin(), entries_.end(), [h](const Entry& x) { return x.handle == h; });
  if (it == entries_.end()) return false;
  it->running = false;
  // A routine that stopped its own owner during this step may now be suspended at a new wait, so
  // done() alone would not show that it has to go.
  if (h.done() || it->stopped) return false;
  anchor(h.promise().wait, scaled_time, unscaled_time, frame);
  return true;
}

void RoutineScheduler::start(Component& owner, Routine routine, double scaled_time, double unscaled_time,
                             std::int64_t frame) {
  Routine::Handle h = routine.release();
  if (!h) return;
  entries_.push_back(Entry{&owner, owner.life_token(), h});
  if (!run(entries_.back(), scaled_time, unscaled_time, frame)) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [h](const Entry& x) { return x.handle == h; });
    if (it != entries_.end()) it->stopped = true;
  }
  if (depth_ == 0) sweep();
}

void RoutineScheduler::resume_ready(double scaled_time, double unscaled_time, std::int64_t frame) {
  // Only routines that exist now take part; each is looked up by handle since the list may grow.
  std::vector<Routine::Handle> now;
  now.reserve(entries_.size());
  for (auto& e : entries_) now.push_back(e.handle);
  for (Routine::Handle h : now) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [h](const Entry& x) { return x.handle == h; });
    if (it == entries_.end() || it->stopped) continue;
    if (it->owner_life.expired()) {
      it->stopped = true;
      continue;
    }
    if (!ready(h.promise().wait, scaled_time, unscaled_time, frame)) continue;
    if (!run(*it, scaled_time, unscaled_time, frame)) {
      auto again = std::find_if(entries_.begin(), entries_.end(), [h](const Entry& x) { return x.handle == h; });
      if (again != entries_.end()) again->stopped = true;
    }
  }
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stop(const Component& owner) {
  // Only marks the entries; the handle of the routine making this call must outlive the call, so
  // destroying is left to sweep.
  for (auto& e : entries_)
    if (e.owner == &owner) e.stopped = true;
  if (depth_ == 0) sweep();
}

void RoutineScheduler::sweep() {
  // An entry in the middle of a resume is kept even when stopped, since destroying a coroutine
  // that is not suspended is undefined behaviour.
  auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.stopped || e.running; });
  for (auto it = keep; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(keep, entries_.end());
}

void RoutineScheduler::clear() {
  // Does not look at the running flag, so no routine may be executing when this is called.
  for (auto& e : entries_) e.handle.destroy();
  entries_.clear();
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace kl
