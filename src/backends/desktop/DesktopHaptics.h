#pragma once
#include "platform/Haptics.h"

namespace busker {

// Haptics on a desktop, which has no motor: impulses are counted and each one
// asks the window for a short shake of the picture (Screen::shakeUntil, in
// real time, so a shake during a paused game still ends).
class DesktopHaptics : public Haptics {
 public:
  static constexpr double kShakeSeconds = 0.15;

  void LightImpulse() override;
  int impulses() const { return impulses_; }

 private:
  int impulses_ = 0;
};

}  // namespace busker
