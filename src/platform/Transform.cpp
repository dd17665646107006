#include "platform/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
  GameObject* p = owner_->parent();
  return p ? p->transform.WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
  GameObject* p = owner_->parent();
  return p ? p->transform.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
  GameObject* p = owner_->parent();
  localPosition = p ? p->transform.InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  GameObject* p = owner_->parent();
  return p ? p->transform.rotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
  GameObject* p = owner_->parent();
  localRotation = p ? glm::inverse(p->transform.rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  GameObject* p = owner_->parent();
  return p ? p->transform.lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::LookAt(glm::vec3 worldTarget) {
  SetRotation(LookRotation(worldTarget - position()));
}

}  // namespace busker
