#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/BackgroundTimer.h"

namespace busker {

// The real timer: one worker thread sleeping until the next deadline on the
// steady clock. Timers still pending when it is destroyed never fire.
class ThreadTimer : public BackgroundTimer {
 public:
  ThreadTimer();
  ~ThreadTimer() override;
  void After(int milliseconds, std::function<void()> fire) override;

 private:
  struct Pending {
    std::int64_t dueNanos;
    std::uint64_t order;
    std::function<void()> fire;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace busker
