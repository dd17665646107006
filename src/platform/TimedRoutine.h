#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace busker {

class Component;
struct RoutineState;

// Something a routine can wait on until it has finished (an HTTP request, a
// video load...). Implementations set their own completion.
class PendingRequest {
 public:
  virtual ~PendingRequest() = default;
  virtual bool isDone() const = 0;
};

// The waits a routine can `co_await`.
struct WaitFrame {};
struct WaitSeconds { float seconds; };       // game time: stands still at time scale 0
struct WaitRealSeconds { float seconds; };   // real time: ignores the time scale
// The waits that own something have constructors on purpose: GCC 12 destroys
// an aggregate temporary in a co_await expression twice, which would release
// the request or the condition under the routine's feet.
struct WaitUntil {
  WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
struct WaitRequest {
  WaitRequest(std::shared_ptr<const PendingRequest> r) : request(std::move(r)) {}
  std::shared_ptr<const PendingRequest> request;
};

// Handle of a started routine: stop it, ask whether it still runs, or
// `co_await` it from another routine to wait until it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
  bool operator==(const RoutineHandle& o) const { return lock() == o.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// What the scheduler tests each frame before resuming a routine.
struct RoutineWait {
  enum class Kind { None, Frame, GameUntil, RealUntil, Until, While, Request, Routine };
  Kind kind = Kind::None;
  double until = 0;  // for the timed waits: the clock value at which it is due
  std::function<bool()> condition;
  std::shared_ptr<const PendingRequest> request;
  RoutineHandle routine;
};

// A resumable routine on C++20 coroutines. Write a member function returning
// TimedRoutine and pass its call to Component::StartRoutine: the first step runs
// inside that call, up to the first co_await; the scheduler then advances it at
// most once per frame, after the per-frame updates.
class TimedRoutine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    TimedRoutine get_return_object() {
      return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(WaitRequest w);
    std::suspend_always await_transform(RoutineHandle h);
  };

  TimedRoutine() = default;
  explicit TimedRoutine(std::coroutine_handle<promise_type> h) : h_(h) {}
  TimedRoutine(TimedRoutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TimedRoutine& operator=(TimedRoutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~TimedRoutine() {
    if (h_) h_.destroy();
  }
  std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

 private:
  std::coroutine_handle<promise_type> h_;
};

// One running routine as the scheduler keeps it.
struct RoutineState {
  std::coroutine_handle<TimedRoutine::promise_type> handle;
  Component* owner = nullptr;
  std::uint64_t order = 0;
  // The wait's kind and due time as armed, read each frame to ask whether
  // the routine is due.
  RoutineWait::Kind waitKind = RoutineWait::Kind::None;
  double until = 0;
  bool done = false;
  bool stopRequested = false;
  bool running = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

}  // namespace busker
