#include "content/PoseRig.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

void PoseRig::CaptureRest() {
  rest_.clear();
  for (auto& j : joints) rest_.push_back(j ? j->transform.localRotation : glm::quat(1, 0, 0, 0));
  rootRest_ = !joints.empty() && joints[0] ? joints[0]->transform.localPosition : glm::vec3(0);
}

RigPose PoseRig::Sample(const Animator& a, float time) const {
  if (!clip) return {};
  auto number = [&](const char* slot) { return static_cast<int>(std::lround(a.GetFloat(slot))); };
  float f = Clamp01(a.GetFloat("state"));
  if (f <= 0) return clip(number("pose1"), time);
  if (f >= 1) return clip(number("pose2"), time);
  return RigPose::Blend(clip(number("pose1"), time), clip(number("pose2"), time), f);
}

void PoseRig::Apply(float time) {
  const Animator* a = gameObject()->GetComponent<Animator>();
  if (!a) return;
  if (rest_.size() != joints.size()) CaptureRest();
  RigPose p = Sample(*a, time);
  const int n = std::min(static_cast<int>(joints.size()), RigPose::kMaxJoints);
  for (int i = 0; i < n; ++i)
    if (GameObject* j = joints[i].get()) j->transform.localRotation = p.joints[i] * rest_[i];
  if (n > 0)
    if (GameObject* root = joints[0].get()) root->transform.localPosition = rootRest_ + p.offset;
}

std::shared_ptr<const AnimatorController> PoseRig::Controller() {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState pose;
  pose.length = kClockLength;
  pose.loop = true;
  pose.apply = [](GameObject& g, float t, float) {
    if (auto* rig = g.GetComponent<PoseRig>()) rig->Apply(t);
  };
  (*c)["Pose"] = pose;
  return c;
}

Animator* PoseRig::AddAnimator(GameObject* g) {
  auto* a = g->AddComponent<Animator>();
  a->SetFloat("pose1", 0);
  a->SetFloat("pose2", 0);
  a->SetFloat("state", 0);
  a->controller = Controller();
  a->Play("Pose");
  return a;
}

}  // namespace busker
