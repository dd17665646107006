#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class Animator;
class Image;
class PlayerController;

// The performer's energy, 0..2, and its button. Each frame (unless auto-tap
// holds it) the energy falls by 0.1 per second of game time, the button's fill
// and the world bar follow it, and Check turns the moments the energy reaches
// or leaves exactly 0 into an `eject` for the performer. A press adds
// lerp(1, 0.2, energy) × 0.1, so presses count for less as the bar fills.
class Indicator : public Component {
 public:
  Weak<Animator> animator;
  Weak<Animator> circleAnimator;
  Weak<PlayerController> pc;
  Weak<Image> IndicatorImage;
  float indicatorFloat = 0;
  bool autoTap = false;
  float lastIndicatorFloat = 0;

  static constexpr float kMax = 2;
  static constexpr float kDecay = 0.1f;  // per second
  static constexpr float kBarEmpty = -1.32f;

  void IndicatorTap();
  void Check();
  void Update() override;

  // The bar's colours at an energy, as the per-frame update paints them.
  static glm::vec4 BarColor(float energy);
  static glm::vec4 BarBackColor(float energy);
};

}  // namespace busker
