#pragma once
// Timed routines: member coroutines of components.
//
//   eng::Routine Blink(int times) {
//     for (int i = 0; i < times; ++i) {
//       renderer->setEnabled(!renderer->enabled());
//       co_await eng::waitSeconds(0.1f);
//     }
//   }
//   ...
//   startRoutine(Blink(3));
//
// A routine runs synchronously up to its first wait when started, then the
// scheduler resumes it in the frame's routine pass. It ends when its body
// returns, when it is stopped, or when its component's object is deactivated
// or destroyed. Take parameters by value (GCC 12 mishandles temporaries bound
// to references in coroutines) and hold other objects as Ref.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = std::uint64_t;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, Until, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;                  // wake time for the timed waits
  std::function<bool()> condition;   // for Until
  RoutineId other = 0;               // for Routine: wait until it has ended
  double from = 0;                   // game time when a GameSeconds wait began
  bool positive = false;             // a GameSeconds wait above 0, however small
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();  // never started
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
double gameTimeNow();
double realTimeNow();
}  // namespace detail

// Awaitable that records what the routine waits for; the scheduler reads it.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (held while the time scale is 0).
// Every wait lasts at least one frame.
inline WaitAwaiter waitSeconds(float seconds) {
  const double now = detail::gameTimeNow();
  return WaitAwaiter{{WaitKind::GameSeconds, now + seconds, {}, 0, now, seconds > 0}};
}
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter waitRealSeconds(float seconds) {
  return WaitAwaiter{{WaitKind::RealSeconds, detail::realTimeNow() + seconds, {}, 0}};
}
// Resumes in the next frame's routine pass.
inline WaitAwaiter nextFrame() { return WaitAwaiter{{WaitKind::NextFrame, 0, {}, 0}}; }
// Resumes in the first routine pass (from the next frame on) in which the condition holds.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
  return WaitAwaiter{{WaitKind::Until, 0, std::move(condition), 0}};
}
// Resumes once another routine has ended (or at once in the next pass if it never started).
inline WaitAwaiter waitFor(RoutineId other) { return WaitAwaiter{{WaitKind::Routine, 0, {}, other}}; }

}  // namespace eng
