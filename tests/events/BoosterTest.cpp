/*
 * Checks the double-coin booster, which is held in two saved fields: boosterInt, the stage reached
 * by watching ads (0, 1 or 2), and boosterTime, the seconds left. StartBooster() raises the stage,
 * adds time and keeps a single countdown going; when that runs out both fields return to 0 and the
 * button offers the first five minutes again. Some tests grant the reward directly, others go
 * through the button and a fake ad.
 */
#include <gtest/gtest.h>

#include "core/Economy.h"
#include "events/Booster.h"
#include "events/EventsFixture.h"
#include "world/PlayerController.h"

namespace busker::test {
namespace {

class BoosterTest : public EventsFixture {
 protected:
  Booster& booster() { return *gc().booster; }
};

TEST_F(BoosterTest, FirstAdGivesFiveMinutesOfDoubleCoinsAndOffersFifteenMore) {
  LaunchWith(Record());
  const std::int32_t plain = gc().GetCoinCost(1);
  EXPECT_EQ(Text("BoosterText/Text"), "add 5 min");
  EXPECT_FALSE(Shown("TimerPanel"));

  gc().StartBooster();
  EXPECT_EQ(gc().sv.boosterInt, 1);
  // The countdown takes its first second at once, so 300 already reads 299. After 65 more it is
  // 234, shown as 3:54.
  EXPECT_EQ(gc().sv.boosterTime, 299);
  EXPECT_EQ(Text("TimerText"), "4:59");
  EXPECT_TRUE(Shown("TimerPanel"));
  EXPECT_EQ(Text("BoosterText/Text"), "add 15 min");
  EXPECT_TRUE(Shown("BoosterPanel"));
  EXPECT_EQ(gc().GetCoinCost(1), 2 * plain);
  EXPECT_EQ(StoredRecord().boosterTime, 299);
  Seconds(65);
  EXPECT_EQ(Text("TimerText"), "3:54");
}

TEST_F(BoosterTest, SecondAdAddsFifteenMinutesHidesTheButtonAndKeepsOneCountdown) {
  LaunchWith(Record());
  gc().StartBooster();
  gc().sv.boosterTime = 120;
  gc().StartBooster();
  EXPECT_EQ(gc().sv.boosterInt, 2);
  // 120 + 900 with no second taken off, because the countdown is already running and the second
  // reward must not start another.
  EXPECT_EQ(gc().sv.boosterTime, 1020);
  EXPECT_FALSE(Shown("BoosterPanel"));
  EXPECT_EQ(StoredRecord().boosterTime, 1020);
  Seconds(10);
  EXPECT_EQ(gc().sv.boosterTime, 1010);  // one second a second, not two
}

TEST_F(BoosterTest, WhenTheCountdownEndsTheButtonReturns) {
  LaunchWith(Record());
  gc().StartBooster();
  gc().StartBooster();
  // Cuts the wait short; the stage stays at 2, so the end has to bring back a hidden button as
  // well as clear the fields.
  gc().sv.boosterTime = 2;
  Seconds(3.5f);
  const Save stored = StoredRecord();
  EXPECT_EQ(stored.boosterInt, 0);
  EXPECT_EQ(stored.boosterTime, 0);
  EXPECT_FALSE(Shown("TimerPanel"));
  EXPECT_TRUE(Shown("BoosterPanel"));
  EXPECT_EQ(Text("BoosterText/Text"), "add 5 min");
  EXPECT_FALSE(booster().countdownRunning());
}

TEST_F(BoosterTest, ABoosterLeftRunningGoesOnAtTheNextLaunchWhereItStopped) {
  Save s = Record();
  s.boosterInt = 1;
  s.boosterTime = 200;
  clock->Set(kStart + 3600);  // an hour later: time away does not count
  LaunchWith(s);
  // Taking up the countdown again costs one second straight away, as a fresh start does; the hour
  // on the clock costs nothing.
  EXPECT_EQ(gc().sv.boosterTime, 199);
  ASSERT_TRUE(gc().welcomeBackOpened);  // the hour away is paid, the booster waited
  Press("CloseReward");
  EXPECT_TRUE(Shown("TimerPanel"));
  EXPECT_EQ(Text("TimerText"), "3:19");
  Save plain = s;
  // Stage 0 gives the undoubled price for an otherwise equal save, to compare the running game's
  // price against.
  plain.boosterInt = 0;
  EXPECT_EQ(gc().GetCoinCost(1), 2 * Economy::CoinCost(plain, gc().pc->currentPose, 1));
}

TEST_F(BoosterTest, ClosingATabRedrawsTheButton) {
  LaunchWith(Record());
  Press("OpenPanel(0)");
  EXPECT_FALSE(Shown("BoosterPanel"));
  // Writing the field redraws nothing by itself, so the new text below must come from closing the
  // panel.
  gc().sv.boosterInt = 1;  // granted while the panel was open
  Press("SkillsPanel/ClosePanel");
  EXPECT_EQ(Text("BoosterText/Text"), "add 15 min");
}

TEST_F(BoosterTest, TheRocketsAdsGiveFiveThenFifteenMoreMinutesThenNoMore) {
  LaunchReady(Record());
  Press("BoosterPanel");
  ASSERT_TRUE(sdk->showing());
  EXPECT_EQ(timeScale(), 0);
  EndAd(true);
  EXPECT_EQ(gc().sv.boosterInt, 1);
  EXPECT_EQ(gc().sv.boosterTime, 299);
  Seconds(3);  // let the next ad load
  Press("BoosterPanel");
  EndAd(true);
  EXPECT_EQ(gc().sv.boosterInt, 2);
  // 299 less the three seconds waited is 296, and the second ad adds 900.
  EXPECT_EQ(gc().sv.boosterTime, 296 + 900);
  EXPECT_FALSE(Shown("BoosterPanel"));
  Seconds(3);
  // The button is hidden by now, so the handler is called directly to show that it refuses stage 2
  // itself.
  booster().BoosterButton();  // at stage 2 no ad is asked for
  EXPECT_FALSE(sdk->showing());
  EXPECT_EQ(gc().sv.boosterInt, 2);
}

TEST_F(BoosterTest, AnAdClosedEarlyGivesNothing) {
  LaunchReady(Record());
  Press("BoosterPanel");
  EndAd(false);
  EXPECT_EQ(gc().sv.boosterInt, 0);
  EXPECT_FALSE(Shown("TimerPanel"));
}

}  // namespace
}  // namespace busker::test
