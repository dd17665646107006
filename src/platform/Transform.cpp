/*
 * Turns local position, rotation and scale into world values and back along the parent chain.
 * World reads go through Derived, on this object or its parent, which rebuilds the cache when the
 * local values, the parent or its stamp differ from those last used. World setters convert into
 * the parent's space and write just the local field, so the next read finds the change itself.
 */
#include "platform/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

glm::mat4 Transform::LocalMatrix() const {
  SettlePose();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

const Transform::Cache& Transform::Derived() const {
  // Before the local values are compared; the parents settle on their way.
  SettlePose();
  Cache& c = cache_;
  // Comparing bytes keeps even a NaN equal to itself, so it does not force a rebuild at each read.
  const bool localSame = c.valid && std::memcmp(&c.position, &localPosition, sizeof localPosition) == 0 &&
                         std::memcmp(&c.rotation, &localRotation, sizeof localRotation) == 0 &&
                         std::memcmp(&c.scale, &localScale, sizeof localScale) == 0;
  if (!localSame) {
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.local = LocalMatrix();
  }
  GameObject* p = owner_->parent();
  const Transform* pt = p ? &p->transform : nullptr;
  if (pt) {
    // The parent is asked even when nothing changed here: a moved grandparent shows only once the
    // parent has rebuilt and raised its stamp.
    const Cache& pc = pt->Derived();
    if (localSame && c.parent == pt && c.parentStamp == pc.stamp) return c;
    c.world = pc.world * c.local;
    c.worldRotation = pc.worldRotation * localRotation;
    // Multiplied per axis, so a parent scaled 2 and a child scaled 3 give 6; skew from rotated
    // parents is not represented.
    c.worldScale = pc.worldScale * localScale;
    c.parentStamp = pc.stamp;
  } else {
    if (localSame && c.parent == nullptr) return c;
    c.world = c.local;
    c.worldRotation = localRotation;
    c.worldScale = localScale;
    c.parentStamp = 0;
  }
  c.parent = pt;
  c.valid = true;
  c.inverseValid = false;
  ++c.stamp;
  return c;
}

glm::mat4 Transform::WorldMatrix() const { return Derived().world; }

glm::vec3 Transform::position() const {
  SettlePose();
  GameObject* p = owner_->parent();
  return p ? p->transform.TransformPoint(localPosition) : localPosition;
}

// A move settles first, so it wins over a pose decided before it, as it would
// over one applied at once.
void Transform::SetPosition(glm::vec3 world) {
  SettlePose();
  GameObject* p = owner_->parent();
  localPosition = p ? p->transform.InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return Derived().worldRotation; }

void Transform::SetRotation(glm::quat world) {
  SettlePose();
  GameObject* p = owner_->parent();
  // World rotation is parent times local, so the parent's inverse goes on the left; the order
  // matters with quaternions.
  localRotation = p ? glm::inverse(p->transform.rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const { return Derived().worldScale; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  const Cache& c = Derived();
  if (!c.inverseValid) {
    cache_.inverse = glm::inverse(c.world);
    cache_.inverseValid = true;
  }
  return glm::vec3(c.inverse * glm::vec4(world, 1.0f));
}

void Transform::LookAt(glm::vec3 worldTarget) {
  SetRotation(LookRotation(worldTarget - position()));
}

}  // namespace busker
