#pragma once
#include <cmath>

#include "platform/LocalClock.h"

namespace busker {

// A local clock that moves only when told: headless runs advance it with the
// frames they step, and scripts set it. Kept in nanoseconds so that many
// small steps add up to whole seconds exactly.
class ManualClock : public LocalClock {
 public:
  explicit ManualClock(std::int64_t start = 0) : nanos_(start * kNano) {}
  std::int64_t Now() const override { return nanos_ / kNano; }
  void Set(std::int64_t s) { nanos_ = s * kNano; }
  void Advance(double seconds) { nanos_ += std::llround(seconds * static_cast<double>(kNano)); }

 private:
  static constexpr std::int64_t kNano = 1000000000;
  std::int64_t nanos_;
};

}  // namespace busker
