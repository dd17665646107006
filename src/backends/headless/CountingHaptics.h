#pragma once
#include "platform/Haptics.h"

namespace busker {

// Counts the impulses asked for.
class CountingHaptics : public Haptics {
 public:
  void LightImpulse() override { ++impulses; }
  int impulses = 0;
};

}  // namespace busker
