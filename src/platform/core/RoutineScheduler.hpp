#pragma once
// Runs the routines of one scene, each owned by a component.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.hpp"

namespace kl {

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  // Runs `routine` until its first wait and keeps it if it has not finished.
  void start(Component& owner, Routine routine, double scaled_time, double unscaled_time, std::int64_t frame);
  // Resumes every routine whose wait is over (routines started during this call wait for the next frame).
  void resume_ready(double scaled_time, double unscaled_time, std::int64_t frame);
  // Stops the routines of `owner` (safe from inside one of them).
  void stop(const Component& owner);
  // Drops every routine (scene teardown).
  void clear();
  std::size_t count() const;

 private:
  struct Entry {
    const Component* owner;
    std::weak_ptr<const void> owner_life;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  // Resumes one entry; returns false when it is finished or stopped and must go.
  bool run(Entry& e, double scaled_time, double unscaled_time, std::int64_t frame);
  void sweep();
  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace kl
