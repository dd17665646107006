#pragma once
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/RigPose.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// Poses a jointed body from its animator's pose slots. The animator plays one
// looping state, "Pose", whose clock is the clock of every pose animation
// (a walk cycle, a clap, a throw); re-playing it starts them from the top.
// Each frame the animator hands that clock here: the animations numbered by
// "pose1" and "pose2" are sampled and blended by "state" (0 shows "pose1",
// 1 "pose2"), and every joint takes its rotation over its rest rotation; the
// first joint also moves by the pose's offset.
class PoseRig : public Component {
 public:
  // A body's pose animations by number, at a time into them.
  using Clip = RigPose (*)(int number, float time);

  std::vector<Weak<GameObject>> joints;
  Clip clip = nullptr;

  // Takes the joints' present rotations and the first joint's place as rest.
  void CaptureRest();
  // The blended pose for the slots and blend of `a` at `time`.
  RigPose Sample(const Animator& a, float time) const;
  void Apply(float time);

  // The animator states of a posed body: "Pose", looping.
  static std::shared_ptr<const AnimatorController> Controller();
  // Adds the animator with its three parameters at 0 and starts "Pose".
  static Animator* AddAnimator(GameObject* g);

  static constexpr float kClockLength = 3600;

 private:
  std::vector<glm::quat> rest_;
  glm::vec3 rootRest_{0.0f};
};

}  // namespace busker
