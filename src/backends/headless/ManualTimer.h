#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/BackgroundTimer.h"

namespace busker {

// A timer whose time moves only when told: tests and scripted runs advance
// it between frames, as a real timer would fire between them. Fires due
// timers in deadline order, each on the caller's thread.
class ManualTimer : public BackgroundTimer {
 public:
  void After(int milliseconds, std::function<void()> fire) override {
    if (fire) pending_.push_back({nowMs_ + std::max(0, milliseconds), order_++, std::move(fire)});
  }
  void Advance(double seconds) {
    micros_ += static_cast<std::int64_t>(seconds * 1e6 + 0.5);
    nowMs_ = micros_ / 1000;
    for (;;) {
      auto next = std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        return a.dueMs < b.dueMs || (a.dueMs == b.dueMs && a.order < b.order);
      });
      if (next == pending_.end() || next->dueMs > nowMs_) return;
      auto fire = std::move(next->fire);
      pending_.erase(next);
      fire();
    }
  }
  std::size_t pending() const { return pending_.size(); }
  std::int64_t nowMs() const { return nowMs_; }

 private:
  struct Pending {
    std::int64_t dueMs;
    std::uint64_t order;
    std::function<void()> fire;
  };
  std::int64_t micros_ = 0;
  std::int64_t nowMs_ = 0;
  std::uint64_t order_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace busker
