/*
 * Follows one super citizen from his arming to the coin he pays or his leaving. Setup empties the
 * street and stops the ways, so the tests decide who walks. Boss() waits for the armed flag and
 * has the first way create a citizen, which uses up the flag; a tap on him then opens the dialog,
 * and the answer decides whether he pays.
 */
#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "events/SuperCitizenEvent.h"
#include "platform/BezierPathComponent.h"
#include "world/Citizen.h"
#include "world/Coin.h"
#include "world/WayController.h"

namespace busker::test {
namespace {

class SuperTest : public EventsFixture {
 protected:
  void SetUp() override {
    Save s = Record(10, 0);
    s.level = 3;
    // An hour's countdown keeps question dialogs from opening during the test.
    s.questionTime = 3600;
    LaunchReady(s);
    // The ways send no one by themselves: the test sends each citizen.
    for (auto& w : gc().ways)
      if (WayController* way = w.get()) way->StopAllRoutines();
    for (Citizen* c : ctx.scene->FindComponents<Citizen>()) ctx.scene->Destroy(c->gameObject());
    // Runs a frame after the destroy calls, before a test looks at the street.
    Frames(1);
  }
  // The next super citizen, once armed, sent along the first way.
  Citizen* Boss() {
    // 35 s leaves room for the 30 s arming; null tells the caller that he was not armed in time.
    if (Until([&] { return gc().superCitizen; }, 35) < 0) return nullptr;
    Transform* t = gc().ways.at(0)->CreateHuman();
    Citizen* c = t ? t->gameObject()->GetComponent<Citizen>() : nullptr;
    if (c) c->toRight = true;
    Frames(30);
    return c;
  }
  // Aims 0.9 above his origin in his own space, so the point follows his position and turn.
  void Tap(Citizen* c) { TapWorld(c->transform().TransformPoint({0, 0.9f, 0})); }
  int Coins() { return static_cast<int>(ctx.scene->FindComponents<Coin>().size()); }
};

TEST_F(SuperTest, ArmedThirtySecondsInHisDialogOffersFourTimesTheLevelReward) {
  EXPECT_FALSE(gc().superCitizen);
  Seconds(29.5f);
  EXPECT_FALSE(gc().superCitizen);
  Citizen* boss = Boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isSuper);
  EXPECT_FALSE(gc().superCitizen);  // the way took the flag
  EXPECT_NE(boss->finger.get(), nullptr);  // his pointer, while the dialog is new

  Tap(boss);
  EXPECT_TRUE(Shown("SuperPanel"));
  EXPECT_EQ(Text("SuperText"), "800");
  EXPECT_EQ(gc().sv.bossTutorial, 1);
  EXPECT_FALSE(boss->finger->activeSelf());
  EXPECT_TRUE(gc().superWaiting);

  Press("SuperYes");
  ASSERT_TRUE(sdk->showing());
  EndAd(true);
  EXPECT_FALSE(Shown("SuperPanel"));
  EXPECT_TRUE(gc().superDecision);
  // The coin comes some time after the ad, so frames run until one exists. Its 800 is four times
  // the reward of 200 at level 3.
  ASSERT_GE(Until([&] { return Coins() > 0; }, 8), 0);
  EXPECT_EQ(ctx.scene->FindComponent<Coin>()->cost, 800);
}

TEST_F(SuperTest, RefusedHeWalksOnWithoutPayingAndTheNextIsArmedThirtySecondsAfterHeLeaves) {
  Citizen* boss = Boss();
  ASSERT_NE(boss, nullptr);
  Tap(boss);
  ASSERT_TRUE(Shown("SuperPanel"));
  Press("SuperNo");
  EXPECT_FALSE(Shown("SuperPanel"));
  EXPECT_FALSE(gc().superDecision);
  Seconds(3);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(boss->go);
  EXPECT_FALSE(gc().superEvent->arming());

  // The weak reference turns empty once he is destroyed, which tells the test that he has left.
  Weak<Citizen> gone = boss;
  // Puts him 0.2 short of the path's end, so he leaves within the two seconds allowed below.
  boss->distance = boss->wayPath->length() - 0.2f;
  ASSERT_GE(Until([&] { return !gone; }, 2), 0);
  EXPECT_TRUE(gc().superEvent->arming());
  Seconds(29.5f);
  EXPECT_FALSE(gc().superCitizen);
  Seconds(1);
  EXPECT_TRUE(gc().superCitizen);
}

TEST_F(SuperTest, AfterTwoDialogsHeComesWithoutAPointerAndAWatcherOpensNone) {
  gc().sv.bossTutorial = 2;
  Citizen* boss = Boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->finger.get(), nullptr);
  boss->look = false;  // already watching: he cannot be made to look again
  Tap(boss);
  EXPECT_FALSE(Shown("SuperPanel"));
  EXPECT_EQ(gc().sv.bossTutorial, 2);
}

}  // namespace
}  // namespace busker::test
