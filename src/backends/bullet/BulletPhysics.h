#pragma once
#include <cstddef>
#include <memory>

#include "platform/Physics.h"

namespace busker {

// The physics world over Bullet. Each Step first mirrors the scene: every
// active, enabled Collider gets a Bullet object (rebuilt when its shape, size,
// scale, trigger flag or revision changes; removed when it is gone, hidden or
// disabled). Colliders without a dynamic Rigidbody follow their transforms,
// since the game moves them directly; the colliders of a dynamic Rigidbody
// (on its object or below it) form one simulated body that writes its pose and
// velocity back after the step. Then the world runs in fixed sub-steps of
// kFixedStep (none while game time stands still), and trigger entries found in
// those sub-steps are delivered once per entry after Bullet is done, so the
// game may change the scene from its hooks. Ray casts may come at any time:
// they first bring moved colliders up to date and never report a collider that
// was destroyed, hidden or disabled since the last step. Ray casts hit
// triggers too; keep triggers that must not catch taps on the ignore-raycast
// layer (2).
class BulletPhysics : public Physics {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr int kMaxSubSteps = 15;

  BulletPhysics();
  ~BulletPhysics() override;

  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                     int layerMask = kDefaultRaycastLayers) override;
  void IgnoreLayerCollision(int a, int b, bool ignore = true) override;
  bool GetIgnoreLayerCollision(int a, int b) const override;
  void Step(Scene& scene, float dt) override;
  // Empties the world; the ignored layer pairs are settings and stay.
  void Reset() override;

  // Bullet objects now in the world (one per standalone collider, one per
  // dynamic body).
  std::size_t objectCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace busker
