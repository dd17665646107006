#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace busker {

// The camera rig: a drag pans it, a pinch moves it along its parent's depth
// axis. Depth (local z) stays within 0..25 and the zoom factor z = depth / 25
// within 0..1; the pan reaches ±3 × z on each axis, so fully zoomed out the
// street cannot be dragged at all. Reads the pointer every frame; no timing.
class ZoomController : public Component {
 public:
  float deltaScreen = 1;
  glm::vec3 touchStart{0};
  glm::vec3 startPos{0};
  float z = 0;
  int t0 = 0, t1 = 1;  // touch indices of a pinch
  glm::vec2 touchZeroPrevPos{0};
  glm::vec2 touchOnePrevPos{0};
  float prevMagnitude = 0;
  float currentMagnitude = 0;
  float difference = 0;
  glm::vec3 delta{0};

  static constexpr float kMaxDepth = 25;
  static constexpr float kPanRange = 3;
  static constexpr float kWheelStep = 0.5f;

  void Start() override;
  void Update() override;
  void zoom(float increment);
};

}  // namespace busker
