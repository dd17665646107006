/*
 * Caches the world-space path with the matrix it was built from; a rebuild replaces the contents
 * behind the reference that worldPath returned earlier.
 */
#include "platform/BezierPathComponent.h"

#include "platform/GameObject.h"

namespace busker {

void BezierPathComponent::SetPath(BezierPath localPath) {
  local_ = std::move(localPath);
  dirty_ = true;
}

const BezierPath& BezierPathComponent::worldPath() const {
  // Without an owning object, local points count as world points.
  glm::mat4 m = gameObject() ? transform().WorldMatrix() : glm::mat4(1.0f);
  if (dirty_ || m != worldFrom_) {
    world_ = local_.Transformed(m);
    worldFrom_ = m;
    dirty_ = false;
  }
  return world_;
}

}  // namespace busker
