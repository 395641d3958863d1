#pragma once
// Sequenced routines: C++20 coroutines that wait scaled seconds, one frame, or for a condition.
//
//   Routine PowerBar::uWin() {
//     ...
//     co_await wait_seconds(3);
//     ...
//   }
//   start_routine(uWin());
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/core/Coroutine.hpp"

namespace kl {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { none, next_frame, seconds, unscaled_seconds, until };
  Kind kind = Kind::none;
  double seconds = 0.0;        // as asked
  double resume_at = 0.0;      // anchored by the scheduler when the routine suspends
  std::int64_t since_frame = 0;
  std::function<bool()> condition;
  bool anchored = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::abort(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_ = nullptr;
};

// The awaitable of every wait: it records the wait in the promise; the scheduler anchors it.
struct RoutineAwait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Resume after `seconds` of scaled game time (a pause holds the wait); 0 resumes next frame.
inline RoutineAwait wait_seconds(double seconds) {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::seconds;
  a.wait.seconds = seconds;
  return a;
}

// Resume after `seconds` of unscaled time (goes on while paused).
inline RoutineAwait wait_seconds_unscaled(double seconds) {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::unscaled_seconds;
  a.wait.seconds = seconds;
  return a;
}

// Resume at the routine step of the next frame.
inline RoutineAwait next_frame() {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::next_frame;
  return a;
}

// Resume at the first routine step, from the next frame on, where `condition` holds.
inline RoutineAwait wait_until(std::function<bool()> condition) {
  RoutineAwait a;
  a.wait.kind = RoutineWait::Kind::until;
  a.wait.condition = std::move(condition);
  return a;
}

}  // namespace kl
