#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace busker {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 GetPoint(float d) const { return origin + direction * d; }
};

// A perspective camera looking along its object's forward (+z) axis. Screen
// points are pixels from the bottom left of the current screen.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 300;
  glm::vec4 clearColor{0.45f, 0.6f, 0.8f, 1};

  glm::mat4 View() const;
  glm::mat4 Projection(glm::vec2 screen) const;
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  // x, y in pixels; z the distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // Whether a world point lies in front of the camera and inside the screen.
  bool Sees(glm::vec3 world) const;
};

}  // namespace busker
