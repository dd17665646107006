/*
 * Poses one instantiated passer-by at chosen clip times and checks where his bones end up in the
 * world. Pose hands the clip number to the Animator and lets PoseRig apply it at a given time; At
 * then reads a bone from the scene. Each Pose replaces the one before, so positions to be compared
 * are copied out first. The last test needs no body and compares sampled joints directly.
 */
#include "content/CitizenClips.h"

#include <gtest/gtest.h>

#include <string>

#include "content/PoseRig.h"
#include "content/WorldContent.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "world/Citizen.h"

namespace busker {
namespace {

// A real passer-by, posed by hand: where his bones are at a time of a clip.
class Passer : public ::testing::Test {
 protected:
  Passer() : scope_(ctx) {
    ctx.log.SetQuiet(true);
    world_content::RegisterWorldTemplates(ctx.resources);
    body = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Citizens/0/Citizen_3"));
  }
  // The time is handed straight to the rig and no frames run, so a test may ask for any moment in
  // any order.
  void Pose(int clip, float t) {
    auto* a = body->GetComponent<Animator>();
    a->SetFloat("pose1", static_cast<float>(clip));
    a->SetFloat("state", 0);
    body->GetComponent<PoseRig>()->Apply(t);
  }
  // Searches the whole scene by bone name, which is clear only while this one body stands in it.
  GameObject* Bone(const std::string& name) { return ctx.scene->Find(name); }
  glm::vec3 At(const std::string& name) { return Bone(name)->transform.position(); }

  Context ctx;
  ContextScope scope_;
  GameObject* body = nullptr;
};

TEST_F(Passer, BothWalksSwingTheFeetInTurnAndTheArmsAgainstThem) {
  for (int walk : {0, 1}) {
    SCOPED_TRACE(walk);
    // The second walk's cycle is written out here, so it has to change along with the clip. Its
    // quarter and three-quarter points fall at 0.165 and 0.495, where the feet should have traded
    // places.
    const float cycle = walk == 0 ? CitizenClips::kWalkCycle : 0.66f;
    Pose(walk, cycle * 0.25f);
    const float rightFoot = At("RightFoot").z, leftFoot = At("LeftFoot").z, rightHand = At("RightHand").z;
    Pose(walk, cycle * 0.75f);
    EXPECT_GT(rightFoot - At("RightFoot").z, 0.25f);  // forward, then behind
    EXPECT_LT(leftFoot - At("LeftFoot").z, -0.25f);
    EXPECT_LT(rightHand - At("RightHand").z, -0.1f);  // the arm goes the other way
    Pose(walk, cycle * 1.25f);
    EXPECT_NEAR(At("RightFoot").z, rightFoot, 1e-3f);  // and round again
  }
}

TEST_F(Passer, ClapsBringTheHandsTogetherAndApart) {
  for (int clap : {4, 5}) {
    SCOPED_TRACE(clap);
    // Starting values that the first sample replaces: 10 is far beyond the reach of two hands, and
    // no distance is below 0.
    float nearest = 10, farthest = 0;
    // About a hundred samples, 0.01 apart, so that the brief moment of contact is not stepped
    // over.
    for (float t = 0; t < 1; t += 0.01f) {
      Pose(clap, t);
      float d = glm::length(At("RightHand") - At("LeftHand"));
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
    EXPECT_LT(nearest, 0.14f);
    EXPECT_GT(farthest, nearest + 0.15f);
  }
}

TEST_F(Passer, TheCoinLeavesAHandThatSwingsForwardToThrowIt) {
  GameObject* hand = Citizen::Hand(body);
  ASSERT_NE(hand, nullptr);
  // Where the thrower measures the coin's start from, as he does.
  GameObject* start = ctx.scene->CreateObject("CoinStartPos", hand);
  // An offset in the hand's own space: the point is carried and turned with the hand, which is why
  // its world position is read anew after each pose.
  start->transform.localPosition = {-0.091f, 0.253f, 0.14f};
  Pose(6, 0);
  const glm::vec3 atRest = start->transform.position();
  // In the fingers, not up the forearm.
  EXPECT_LT(glm::length(atRest - At("RightHand")), 0.13f);
  EXPECT_LT(atRest.y, At("RightHand").y);
  Pose(6, CitizenClips::kThrowTime);
  const glm::vec3 thrown = start->transform.position();
  EXPECT_GT(thrown.z - atRest.z, 0.3f);
  EXPECT_GT(thrown.y, atRest.y + 0.2f);
  Pose(6, 2.5f);
  EXPECT_NEAR(glm::length(start->transform.position() - atRest), 0, 0.05f);  // back at his side
}

TEST_F(Passer, EveryPoseNumberHasAPoseOfItsOwn) {
  for (int a = 0; a <= 6; ++a)
    for (int b = a + 1; b <= 6; ++b) {
      RigPose pa = CitizenClips::Sample(a, 0.4f), pb = CitizenClips::Sample(b, 0.4f);
      float most = 0;
      // The dot of two unit quaternions is the cosine of half the angle between them; its sign is
      // dropped because q and -q are the same turn. The limit of 1e-3 asks for one joint that
      // differs by about 5 degrees.
      for (int j = 0; j < RigPose::kMaxJoints; ++j)
        most = std::max(most, 1 - std::fabs(glm::dot(pa.joints[j], pb.joints[j])));
      EXPECT_GT(most, 1e-3f) << a << " and " << b;
    }
}

}  // namespace
}  // namespace busker
