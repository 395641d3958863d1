#pragma once
// C++20 coroutines live in <coroutine> on current toolchains and in <experimental/coroutine> on the
// web toolchain's older libc++; everything else includes this header and says kl::coro.
#if __has_include(<coroutine>) && !defined(KICKLINE_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace kl::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace kl::coro
#else
#include <experimental/coroutine>
namespace kl::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace kl::coro
#endif
