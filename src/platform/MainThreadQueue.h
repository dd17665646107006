#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace busker {

// Work handed to the main thread from elsewhere (a timer's worker thread):
// posted from any thread, run on the main thread when the engine drains the
// queue once per frame, before the outside services deliver their events.
// Held by shared pointer, so a late poster after the game ended does no harm.
class MainThreadQueue {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Runs what was posted before the call; what those tasks post waits for the
  // next drain.
  void Drain() {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      due.swap(tasks_);
    }
    for (auto& t : due) t();
  }
  bool empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace busker
