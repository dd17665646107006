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
  // The arm's turn away from its rest, in degrees about x, as a reader of
  // the arm's place sees it.
  float ArmTurn() const {
    glm::quat local = glm::inverse(hips->transform.rotation()) * arm->transform.rotation();
    return AngleX(local * glm::inverse(EulerDegrees(0, 0, 180)));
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

// The animator's pose waits until something looks; whoever looks must find
// what a pose put on at once would have left.
TEST_F(Rig, ARootJointsPlaceReadAfterTheAnimatorHasMovedShowsThePose) {
  GameObject* prop = ctx.scene->CreateObject("Prop", arm);
  prop->transform.localPosition = {0, 0, 1};
  animator->SetFloat("pose1", 3);
  ctx.time.deltaTime = 0;
  animator->Update();
  EXPECT_NEAR(hips->transform.position().y, 1.03f, 1e-5f);
  // Held by the arm: the arm's turn carries it round.
  const glm::vec3 held = prop->transform.position();
  const glm::vec3 expected = hips->transform.position() +
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) * EulerDegrees(0, 0, 180) *
                                 glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::distance(held, expected), 0, 1e-4f);
}

TEST_F(Rig, SlotsChangedAfterTheAnimatorMovedWaitForItsNextMove) {
  animator->SetFloat("pose1", 2);
  animator->Update();
  animator->SetFloat("pose1", 5);
  EXPECT_NEAR(ArmTurn(), 20, 0.3f);
  animator->Update();
  EXPECT_NEAR(ArmTurn(), 50, 0.3f);
}

TEST_F(Rig, AJointMovedAfterThePoseWasDecidedKeepsTheMove) {
  animator->SetFloat("pose1", 2);
  animator->Update();
  // The first move comes before anything has read the body.
  hips->transform.SetPosition({0, 5, 0});
  const glm::quat turned = EulerDegrees(0, 90, 0);
  arm->transform.SetRotation(turned);
  EXPECT_NEAR(glm::dot(arm->transform.rotation(), turned), 1, 1e-5f);
  EXPECT_NEAR(hips->transform.position().y, 5, 1e-5f);
}

TEST_F(Rig, JointsThatOutliveTheirBodyKeepItsLastPose) {
  animator->SetFloat("pose1", 4);
  animator->Update();
  ctx.scene->Destroy(rig);
  ctx.scene->EndOfFrame();
  EXPECT_NEAR(AngleX(arm->transform.localRotation * glm::inverse(EulerDegrees(0, 0, 180))), 40, 0.3f);
}

}  // namespace
}  // namespace busker
