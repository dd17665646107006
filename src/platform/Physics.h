#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/Camera.h"
#include "platform/Weak.h"

namespace busker {

class Collider;
class GameObject;
class Scene;

struct RaycastHit {
  Weak<Collider> collider;
  Weak<GameObject> gameObject;
  glm::vec3 point{0};
  float distance = 0;
};

// The physics world. It mirrors the scene's colliders and bodies each step,
// moves dynamic bodies, and reports trigger entries. Ray casts return every hit;
// the engine sorts them nearest first.
class Physics {
 public:
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "ignore raycast"

  virtual ~Physics() = default;
  virtual std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                             int layerMask = kDefaultRaycastLayers) = 0;
  virtual void IgnoreLayerCollision(int a, int b, bool ignore = true) = 0;
  virtual bool GetIgnoreLayerCollision(int a, int b) const = 0;
  virtual void Step(Scene& scene, float dt) = 0;
  virtual void Reset() = 0;
};

}  // namespace busker
