#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class Collider;
class GameObject;

// Sliding doors: whoever walks into the trigger opens them. The leaves slide
// 1.43 units apart in 0.2 s, hold open 1.6 s and close in 0.2 s, all in game
// time. A newcomer during the hold restarts it; one during the closing makes
// the leaves jump back open and close again at once; one while they are still
// opening changes nothing.
class Doors : public Component {
 public:
  Weak<GameObject> door1;
  Weak<GameObject> door2;
  bool animBool = false;
  float animFloat = 0;

  static constexpr float kOpen = 1.43f;
  static constexpr float kSlide = 0.2f;
  static constexpr float kCloseAt = 1.8f;
  static constexpr float kClosedAt = 2.0f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace busker
