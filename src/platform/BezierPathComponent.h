#pragma once
#include <glm/glm.hpp>

#include "platform/BezierPath.h"
#include "platform/Component.h"

namespace busker {

// A curved path placed in the scene: its points are in the local space of the
// object it sits on, and every query answers in world space, so moving, turning
// or scaling the object carries the path along. The world copy is rebuilt on
// the first query after the object's matrix or the path changed; a path that
// stays put costs one matrix comparison per query.
class BezierPathComponent : public Component {
 public:
  void SetPath(BezierPath localPath);
  const BezierPath& localPath() const { return local_; }
  const BezierPath& worldPath() const;

  float length() const { return worldPath().length(); }
  glm::vec3 GetPointAtDistance(float d) const { return worldPath().GetPointAtDistance(d); }
  glm::quat GetRotationAtDistance(float d) const { return worldPath().GetRotationAtDistance(d); }
  glm::vec3 GetDirectionAtDistance(float d) const { return worldPath().GetDirectionAtDistance(d); }
  void GetPoseAtDistance(float d, glm::vec3& point, glm::quat& rotation) const {
    worldPath().GetPoseAtDistance(d, point, rotation);
  }

 private:
  BezierPath local_;
  mutable BezierPath world_;
  mutable glm::mat4 worldFrom_{0.0f};
  mutable bool dirty_ = true;
};

}  // namespace busker
