/*
 * Builds rotations from a look direction or from angles in degrees.
 */
#include "platform/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace busker {

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  float len = glm::length(forward);
  // Too short to give a direction, so no rotation.
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  // Forward along up leaves no sideways axis, so +x stands in: forward (0, 1, 0) gives u (0, 0,
  // -1).
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

glm::quat EulerDegrees(float x, float y, float z) {
  // Applied z, then x, then y, as the engine's Euler convention.
  glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

}  // namespace busker
