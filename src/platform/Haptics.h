#pragma once

namespace busker {

// Vibration: the game only ever asks for a light impulse.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void LightImpulse() = 0;
};

}  // namespace busker
