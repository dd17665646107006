#pragma once
#include "platform/LocalClock.h"

namespace busker {

// The machine's local date and time, zone and daylight saving applied.
class SystemLocalClock : public LocalClock {
 public:
  std::int64_t Now() const override;
};

}  // namespace busker
