#include "content/PoseRig.h"

#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"
#include "platform/Scene.h"

namespace busker {
namespace {

// Animation n turns joint 1 by 10·n degrees about x plus 1 degree per second,
// and lifts the root by n centimetres.
RigPose Clip(int n, float t) {
  RigPose p;
  p.joints[1] = glm::angleAxis(glm::radians(10.0f * n + t), glm::vec3(1, 0, 0));
  p.offset = {0, 0.01f * n, 0};
  return p;
}

float AngleX(const glm::quat& q) { return glm::degrees(2 * std::atan2(q.x, q.w)); }

class Rig : public ::testing::Test {
 protected:
  Rig() : scope_(ctx) {
    root = ctx.scene->CreateObject("Body");
    hips = ctx.scene->CreateObject("Hips", root);
    hips->transform.localPosition = {0, 1, 0};
    arm = ctx.scene->CreateObject("Arm", hips);
    arm->transform.localRotation = EulerDegrees(0, 0, 180);  // a bone with a rest turn
    animator = PoseRig::AddAnimator(root);
    rig = root->AddComponent<PoseRig>();
    rig->joints = {hips, arm};
    rig->clip = &Clip;
    rig->CaptureRest();
  }
  // The arm's turn away from its rest, in degrees about x.
  float ArmTurn() const {
    return AngleX(arm->transform.localRotation * glm::inverse(EulerDegrees(0, 0, 180)));
  }
  Context ctx;
  ContextScope scope_;
  GameObject *root, *hips, *arm;
  Animator* animator;
  PoseRig* rig;
};

TEST_F(Rig, StateShowsSlotOneAtZeroSlotTwoAtOneAndBlendsBetween) {
  animator->SetFloat("pose1", 2);
  animator->SetFloat("pose2", 6);
  struct Case {
    float state, turn, lift;
  } cases[] = {{0, 20, 0.02f}, {1, 60, 0.06f}, {0.5f, 40, 0.04f}, {-3, 20, 0.02f}, {7, 60, 0.06f}};
  for (const Case& c : cases) {
    animator->SetFloat("state", c.state);
    rig->Apply(0);
    EXPECT_NEAR(ArmTurn(), c.turn, 0.3f) << "state " << c.state;
    EXPECT_NEAR(hips->transform.localPosition.y, 1 + c.lift, 1e-5f) << "state " << c.state;
  }
}

TEST_F(Rig, TheAnimatorsClockDrivesTheClipsAndAReplayRestartsIt) {
  animator->SetFloat("pose1", 1);
  ctx.time.deltaTime = 1;
  for (int i = 0; i < 5; ++i) animator->Update();
  EXPECT_NEAR(ArmTurn(), 15, 0.3f);
  animator->Play(animator->currentState(), 0, 0);
  EXPECT_NEAR(ArmTurn(), 10, 0.3f);
  EXPECT_EQ(animator->currentState(), "Pose");
}

}  // namespace
}  // namespace busker
