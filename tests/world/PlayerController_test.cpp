#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <set>

#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Performer : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
  }
  // Frames until the performer's pose changes (at most `limit`), counted.
  int FramesToNextPhase(int limit = 1200) {
    RoutineHandle before = pc().currentChangeAnim;
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (!(pc().currentChangeAnim == before)) return i;
    }
    return -1;
  }
  void Energy(float e) {
    indicator().indicatorFloat = e;
    indicator().lastIndicatorFloat = e;
  }
};

TEST_F(Performer, WithoutSkillsHeOnlyRestsWhateverHisEnergy) {
  gc().actionList.clear();
  Energy(2);
  indicator().autoTap = true;  // keep the energy full
  std::set<PlayerPose> seen;
  for (int i = 0; i < 60 * 45; ++i) {
    Frames(1);
    EXPECT_FALSE(gc().peopleCreatingFast);
    EXPECT_FALSE(pc().performing());
    seen.insert(pc().currentPose);
  }
  EXPECT_GE(seen.size(), 2u);  // random rest poses
  EXPECT_NE(pc().emoji->gameObject()->GetComponent<SpriteRenderer>()->sprite.find("TrampSleep"),
            std::string::npos);
}

TEST_F(Performer, APurchasePlaysTheNewSkillFirstThenTheCycleGoesOn) {
  Energy(1);
  indicator().autoTap = true;
  gc().actionList = {PlayerPose::guitar};
  FramesToNextPhase();
  ASSERT_EQ(pc().currentPose, PlayerPose::guitar);
  Frames(120);

  gc().actionNum = 5;  // well into the cycle
  // What the shop does on buying a skill: the new pose heads the list.
  gc().actionList = {PlayerPose::violin, PlayerPose::guitar, PlayerPose::dance};
  pc().newPose = true;
  pc().eject = true;
  Energy(1.5f);
  EXPECT_EQ(FramesToNextPhase(3), 2);  // the phase ends now, the next begins a frame later
  EXPECT_EQ(pc().currentPose, PlayerPose::violin);
  EXPECT_EQ(gc().actionNum, 0);
  EXPECT_TRUE(pc().ItemViolin->activeSelf());
  EXPECT_TRUE(pc().ItemViolinBow->activeSelf());

  std::vector<PlayerPose> next;
  for (int i = 0; i < 3; ++i) {
    int n = FramesToNextPhase();
    EXPECT_NEAR(n, 601, 2);  // 10 s and the frame between phases
    next.push_back(pc().currentPose);
  }
  EXPECT_EQ(next, (std::vector<PlayerPose>{PlayerPose::guitar, PlayerPose::dance,
                                           PlayerPose::violin}));
}

TEST_F(Performer, RunningDryEndsThePhaseAtOnceAndWakingGoesOnWithTheNextSkill) {
  gc().actionList = {PlayerPose::sport, PlayerPose::juggle, PlayerPose::sing};
  indicator().indicatorFloat = 0.5f;  // he wakes: last frame's energy was 0
  EXPECT_EQ(FramesToNextPhase(3), 1);
  ASSERT_TRUE(pc().performing());
  const std::int32_t num = gc().actionNum;
  const PlayerPose was = pc().currentPose;

  int n = FramesToNextPhase();  // 0.5 energy lasts 5 s
  EXPECT_NEAR(n, 300, 2);
  EXPECT_FALSE(pc().performing());
  EXPECT_FALSE(gc().peopleCreatingFast);
  EXPECT_EQ(gc().actionNum, num + 1);

  indicator().IndicatorTap();
  EXPECT_FLOAT_EQ(indicator().indicatorFloat, 0.1f);
  EXPECT_EQ(FramesToNextPhase(3), 1);  // Check sees 0 -> above 0 in the next frame
  EXPECT_TRUE(pc().performing());
  EXPECT_TRUE(gc().peopleCreatingFast);
  auto at = [&](std::int32_t i) { return gc().actionList[static_cast<std::size_t>(i % 3)]; };
  EXPECT_EQ(pc().currentPose, at(num + 1));
  EXPECT_NE(pc().currentPose, was);
}

// Each pose shows its own prop (or none) and hides all the others.
struct PropCase {
  PlayerPose pose;
  std::set<std::string> shown;
};
class Props : public Performer, public ::testing::WithParamInterface<PropCase> {};
TEST_P(Props, OnlyThePosesPropShows) {
  for (PlayerPose before : {PlayerPose::violin, PlayerPose::drink}) {
    pc().StartRoutine(pc().ChangeAnim(before));
    Frames(20);
    pc().StartRoutine(pc().ChangeAnim(GetParam().pose));
    std::set<std::string> shown;
    for (GameObject* g : pc().gameObject()->children())
      if (g->name.rfind("Item", 0) == 0 && g->activeSelf()) shown.insert(g->name);
    EXPECT_EQ(shown, GetParam().shown);
  }
}
INSTANTIATE_TEST_SUITE_P(
    Poses, Props,
    ::testing::Values(PropCase{PlayerPose::violin, {"ItemViolin", "ItemViolinBow"}},
                      PropCase{PlayerPose::drink, {"ItemCup"}},
                      PropCase{PlayerPose::soccer, {"ItemBall"}},
                      PropCase{PlayerPose::juggle, {"ItemJuggle"}},
                      PropCase{PlayerPose::sing, {"ItemMicrophone"}},
                      PropCase{PlayerPose::guitar, {"ItemGuitar"}},
                      PropCase{PlayerPose::sport, {"ItemSport"}},
                      PropCase{PlayerPose::mime, {}}, PropCase{PlayerPose::sleep, {}}), ::busker::test::CaseName{});

TEST_F(Performer, APoseEntersTheHiddenSlotAndAChangeInsideTheFadeStopsThePrevious) {
  Animator& body = *pc().animator;
  Animator& dog = *gc().DogAnimator;
  gc().Dog->SetActive(true);
  Frames(30);  // any fade of the start is over
  ASSERT_FALSE(pc().coroutineRunning);
  const bool slot1 = pc().state;
  const char* slot = slot1 ? "pose1" : "pose2";

  pc().currentChangeAnim = pc().StartRoutine(pc().ChangeAnim(PlayerPose::sport));
  EXPECT_EQ(body.GetFloat(slot), 9);
  EXPECT_EQ(dog.GetFloat(slot), 0);
  Frames(9);  // half way
  EXPECT_NEAR(body.GetFloat("state"), slot1 ? 0.5f : 0.5f, 0.06f);

  // The second change stops the first before its slot flip.
  pc().currentChangeAnim = pc().StartRoutine(pc().ChangeAnim(PlayerPose::sleep));
  float v = body.GetFloat(slot);
  EXPECT_TRUE(v == 4 || v == 5);
  EXPECT_EQ(dog.GetFloat(slot), 1);
  Frames(40);
  EXPECT_FALSE(pc().coroutineRunning);
  EXPECT_NE(pc().state, slot1);  // flipped exactly once
  EXPECT_EQ(body.GetFloat("state"), slot1 ? 0.0f : 1.0f);
  EXPECT_EQ(dog.GetFloat("state"), slot1 ? 0.0f : 1.0f);
}

}  // namespace
}  // namespace busker::test
