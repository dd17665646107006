#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/RigPose.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// Poses a jointed body from its animator's pose slots. The animator plays one
// looping state, "Pose", whose clock is the clock of every pose animation
// (a walk cycle, a clap, a throw); re-playing it starts them from the top.
// Each frame the animator hands that clock here: the animations numbered by
// "pose1" and "pose2" are sampled and blended by "state" (0 shows "pose1",
// 1 "pose2"), and every joint takes its rotation over its rest rotation; the
// first joint also moves by the pose's offset. The animator's pose is worked
// out only when something reads a joint (or anything on one) or moves one:
// headless, most passers-by are never looked at between two frames.
class PoseRig : public Component {
 public:
  ~PoseRig() override;

  // A body's pose animations by number, at a time into them.
  using Clip = RigPose (*)(int number, float time);

  std::vector<Weak<GameObject>> joints;
  Clip clip = nullptr;

  // Takes the joints' present rotations and the first joint's place as rest,
  // and hands the joints the pose they settle.
  void CaptureRest();
  // The blended pose for the slots and blend of `a` at `time`.
  RigPose Sample(const Animator& a, float time) const;
  // Decides the pose for `time` and the animator's slots as they are now; the
  // joints take it when they are next read or moved.
  void Set(float time);
  // Decides the pose and puts it on the joints at once.
  void Apply(float time);

  // The animator states of a posed body: "Pose", looping.
  static std::shared_ptr<const AnimatorController> Controller();
  // Adds the animator with its three parameters at 0 and starts "Pose".
  static Animator* AddAnimator(GameObject* g);

  static constexpr float kClockLength = 3600;

 private:
  // The slots as the animator held them: rounded to clip numbers only when
  // the pose is worked out.
  struct Decided {
    float time = 0;
    float pose1 = 0, pose2 = 0;
    float state = 0;
    static Decided Of(const Animator& a, float time) {
      return {time, a.GetFloat("pose1"), a.GetFloat("pose2"), a.GetFloat("state")};
    }
  };
  RigPose Sample(const Decided& d) const;
  void Put(const Decided& d);

  std::vector<glm::quat> rest_;
  glm::vec3 rootRest_{0.0f};
  Decided decided_;
  std::shared_ptr<PendingPose> pending_;
  // The body's animator and its slots as last read, with the revision of its
  // parameters they were read at: a body is decided every frame, its slots
  // change only when it changes its pose.
  Weak<Animator> animator_;
  std::uint64_t slotsRevision_ = 0;
  bool slotsRead_ = false;
  Decided slots_;
};

}  // namespace busker
