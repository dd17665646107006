#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace busker {

// The interpolation helpers the street actors use: factors are clamped to 0..1.
inline float Clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float f) { return a + (b - a) * Clamp01(f); }
inline glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float f) { return a + (b - a) * Clamp01(f); }
inline glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float f) { return a + (b - a) * Clamp01(f); }
inline glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float f) { return a + (b - a) * Clamp01(f); }
inline float SmoothStep(float a, float b, float u) {
  float w = Clamp01(u);
  return a + (b - a) * (3 * w * w - 2 * w * w * w);
}
// Normalised linear interpolation of rotations, taking the short way round.
inline glm::quat Nlerp(glm::quat a, glm::quat b, float f) {
  f = Clamp01(f);
  if (glm::dot(a, b) < 0) b = -b;
  glm::quat q(a.w + (b.w - a.w) * f, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f,
              a.z + (b.z - a.z) * f);
  return glm::normalize(q);
}
// Rotation whose forward (+z) looks along dir with +y up, as the engine's look-at.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
glm::quat EulerDegrees(float x, float y, float z);

}  // namespace busker
