#pragma once
#include "platform/LocalClock.h"

namespace busker {

// A local clock that moves only when told: headless runs advance it with the
// frames they step, and scripts set it.
class ManualClock : public LocalClock {
 public:
  explicit ManualClock(std::int64_t start = 0) : now_(start) {}
  std::int64_t Now() const override { return static_cast<std::int64_t>(now_); }
  void Set(std::int64_t s) { now_ = static_cast<double>(s); }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};

}  // namespace busker
