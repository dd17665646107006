#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace busker {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World
// values are derived on demand from the parent chain, so a moved parent carries
// its children at once without any bookkeeping.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 lossyScale() const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  void LookAt(glm::vec3 worldTarget);

  GameObject* gameObject() const { return owner_; }

 private:
  GameObject* owner_;
};

}  // namespace busker
