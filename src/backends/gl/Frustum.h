#pragma once
#include <array>

#include <glm/glm.hpp>

namespace busker {

// The six sides of what a camera sees, taken from its view-projection
// matrix, for leaving out before drawing what lies wholly outside. A ball is
// seen when it reaches inside every side; one that only grazes a corner from
// outside may still count as seen, which costs a draw and never a hole.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProj);
  bool Sees(glm::vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inward normals, unit length
};

}  // namespace busker
