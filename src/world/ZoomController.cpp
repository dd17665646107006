#include "world/ZoomController.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

void ZoomController::Start() {
  // The pan speed was tuned on a 516-pixel-wide screen.
  deltaScreen = 516.0f / std::max(1.0f, Ctx().screen.size.x);
}

void ZoomController::Update() {
  const Input& in = Ctx().input;
  Transform& tr = transform();
  if (in.rawDown()) {
    touchStart = glm::vec3(in.pointerPosition(), 0);
    startPos = tr.localPosition;
  } else if (in.GetPointerHeld()) {
    delta = (touchStart - glm::vec3(in.pointerPosition(), 0)) * (2 - z) * 0.01f * deltaScreen;
    if (delta.x != 0 || delta.y != 0) {
      tr.localPosition = {z * std::clamp(startPos.x + delta.x, -kPanRange, kPanRange),
                          z * std::clamp(startPos.y + delta.y, -kPanRange, kPanRange),
                          tr.localPosition.z};
    }
  }
  if (in.touchCount() == 2) {
    const Input::Touch& a = in.touches()[t0];
    const Input::Touch& b = in.touches()[t1];
    touchZeroPrevPos = a.position - a.delta;
    touchOnePrevPos = b.position - b.delta;
    prevMagnitude = glm::length(touchZeroPrevPos - touchOnePrevPos);
    currentMagnitude = glm::length(a.position - b.position);
    difference = currentMagnitude - prevMagnitude;
    zoom(difference * 0.01f);
  }
  // On a desktop the mouse wheel stands in for the pinch: one notch moves the
  // rig as far as spreading the fingers by 50 pixels.
  if (in.scroll() != 0) zoom(in.scroll() * kWheelStep);
}

void ZoomController::zoom(float increment) {
  glm::vec3& p = transform().localPosition;
  p.z = std::clamp(p.z + 2 * increment, 0.0f, kMaxDepth);
  z = p.z / kMaxDepth;
}

}  // namespace busker
