#pragma once
#include <array>
#include <bitset>

#include "platform/Physics.h"

namespace busker {

// Physics for headless runs and tests: exact ray casts against the scene's
// active colliders (boxes, spheres, capsules, in their objects' transforms,
// triggers included) and the layer-pair table. It simulates nothing: dynamic
// bodies stay where the game put them and no trigger is reported.
class HeadlessPhysics : public Physics {
 public:
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                     int layerMask = kDefaultRaycastLayers) override;
  void IgnoreLayerCollision(int a, int b, bool ignore = true) override;
  bool GetIgnoreLayerCollision(int a, int b) const override;
  void Step(Scene& scene, float dt) override;
  void Reset() override;

 private:
  std::array<std::bitset<32>, 32> ignored_{};
};

}  // namespace busker
