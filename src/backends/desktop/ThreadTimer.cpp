/*
 * Callers queue functions under a mutex and one worker thread runs them in order of deadline.
 * After wakes the worker for each new entry, so a sooner deadline cuts short the sleep towards a
 * later one. The destructor raises the stop flag and joins, so it waits for a function already
 * running.
 */
#include "backends/desktop/ThreadTimer.h"

#include <algorithm>
#include <chrono>

namespace busker {

namespace {
std::int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

ThreadTimer::ThreadTimer() : worker_([this] { Run(); }) {}

ThreadTimer::~ThreadTimer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ThreadTimer::After(int milliseconds, std::function<void()> fire) {
  if (!fire) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({NowNanos() + std::max(0, milliseconds) * 1000000LL, nextOrder_++, std::move(fire)});
  }
  wake_.notify_all();
}

void ThreadTimer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (pending_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
      return a.dueNanos < b.dueNanos || (a.dueNanos == b.dueNanos && a.order < b.order);
    });
    const std::int64_t wait = next->dueNanos - NowNanos();
    if (wait > 0) {
      // Whatever ends this sleep, the loop picks the earliest entry afresh, since a newer one may
      // now come first.
      wake_.wait_for(lock, std::chrono::nanoseconds(wait));
      continue;
    }
    auto fire = std::move(next->fire);
    pending_.erase(next);
    // Fired without the lock, so the function may set another timer.
    lock.unlock();
    fire();
    lock.lock();
  }
}

}  // namespace busker
