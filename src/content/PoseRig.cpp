/*
 * Turns an animator's parameters into joint rotations in two steps. Set records the wanted pose
 * and marks it pending; Put samples the clip and writes the joints once that pose is settled.
 * Apply does both at once, and the state made by Controller calls Set as it plays.
 */
#include "content/PoseRig.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

PoseRig::~PoseRig() {
  // Joints that outlive the body keep the pose it decided last.
  if (pending_ && pending_->pending) {
    pending_->pending = false;
    Put(decided_);
  }
}

void PoseRig::CaptureRest() {
  // A pose still waiting belongs over the old rest.
  if (pending_) pending_->Settle();
  rest_.clear();
  // A missing joint gets an identity entry so that rest_ and joints keep the same indices.
  for (auto& j : joints) rest_.push_back(j ? j->transform.localRotation : glm::quat(1, 0, 0, 0));
  rootRest_ = !joints.empty() && joints[0] ? joints[0]->transform.localPosition : glm::vec3(0);
  if (!pending_) {
    pending_ = std::make_shared<PendingPose>();
    // The weak reference keeps the shared pose from relying on a rig that is gone.
    pending_->settle = [rig = Weak<PoseRig>(this)] {
      if (PoseRig* r = rig.get()) r->Put(r->decided_);
    };
  }
  for (auto& j : joints)
    if (j) j->transform.SetPendingPose(pending_);
}

RigPose PoseRig::Sample(const Decided& d) const {
  if (!clip) return {};
  // Pose numbers arrive as floats and are rounded: 2.6 selects pose 3.
  auto number = [](float slot) { return static_cast<int>(std::lround(slot)); };
  float f = Clamp01(d.state);
  // At either end of the range one sample is enough; blending happens just in between.
  if (f <= 0) return clip(number(d.pose1), d.time);
  if (f >= 1) return clip(number(d.pose2), d.time);
  return RigPose::Blend(clip(number(d.pose1), d.time), clip(number(d.pose2), d.time), f);
}

RigPose PoseRig::Sample(const Animator& a, float time) const {
  return Sample(Decided::Of(a, time));
}

void PoseRig::Set(float time) {
  const Animator* a = animator_.get();
  if (!a) {
    Animator* found = gameObject()->GetComponent<Animator>();
    if (!found) return;
    animator_ = found;
    slotsRead_ = false;
    a = found;
  }
  if (rest_.size() != joints.size()) CaptureRest();
  // Parameters are read again only after their revision changes; the time is updated on each call.
  if (!slotsRead_ || slotsRevision_ != a->parametersRevision()) {
    slots_ = Decided::Of(*a, 0);
    slotsRevision_ = a->parametersRevision();
    slotsRead_ = true;
  }
  decided_ = slots_;
  decided_.time = time;
  pending_->pending = true;
}

void PoseRig::Apply(float time) {
  Set(time);
  if (pending_) pending_->Settle();
}

void PoseRig::Put(const Decided& d) {
  RigPose p = Sample(d);
  const int n = std::min({static_cast<int>(joints.size()), static_cast<int>(rest_.size()), RigPose::kMaxJoints});
  // The pose is multiplied onto the stored rest rotation, not the current one, so repeated calls
  // do not accumulate.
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
    if (auto* rig = g.GetComponent<PoseRig>()) rig->Set(t);
  };
  (*c)["Pose"] = pose;
  return c;
}

Animator* PoseRig::AddAnimator(GameObject* g) {
  auto* a = g->AddComponent<Animator>();
  // All zeros select pose 0 unblended until someone sets other values.
  a->SetFloat("pose1", 0);
  a->SetFloat("pose2", 0);
  a->SetFloat("state", 0);
  a->controller = Controller();
  a->Play("Pose");
  return a;
}

}  // namespace busker
