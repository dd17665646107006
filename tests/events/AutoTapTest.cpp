/*
 * Checks the timed reward that keeps the energy indicator full for ninety seconds. A run starts
 * from GetRewardAutoTap(), from an ad watched through the dialog, or at launch from seconds left
 * in the save. While it lasts, the indicator cannot be pressed and the timer takes the place of
 * the offer button; the end of the run undoes both.
 */
#include <gtest/gtest.h>

#include "events/AutoTap.h"
#include "events/EventsFixture.h"
#include "platform/Button.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker::test {
namespace {

class AutoTapTest : public EventsFixture {
 protected:
  Indicator& indicator() { return *gc().pc->indicator; }
  bool IndicatorPressable() { return Obj("IndicatorTap")->GetComponent<Button>()->interactable; }
};

TEST_F(AutoTapTest, HoldsTheEnergyFullForNinetySecondsThenHandsBack) {
  Save s = Record();
  s.autoTapBool = true;
  LaunchWith(s);
  // Starts well below full, so the 1 read after the reward must come from the reward itself.
  indicator().indicatorFloat = 0.2f;
  gc().GetRewardAutoTap();
  EXPECT_EQ(Text("AutoTapTimerText"), "1:30");
  EXPECT_TRUE(Shown("AutoTapTimerText"));
  EXPECT_FALSE(Shown("AutoTapButtonPanel"));
  EXPECT_FALSE(IndicatorPressable());
  EXPECT_FLOAT_EQ(indicator().indicatorFloat, 1);

  Seconds(60);
  EXPECT_FLOAT_EQ(indicator().indicatorFloat, 1);  // no decay while held
  EXPECT_EQ(Text("AutoTapTimerText"), "0:30");
  Seconds(29);
  EXPECT_TRUE(indicator().autoTap);
  // 60 + 29 = 89 s is still inside the run; this step goes to 90.5 s, just past its end.
  Seconds(1.5f);
  EXPECT_FALSE(indicator().autoTap);
  EXPECT_EQ(gc().sv.autoTapTime, 0);
  EXPECT_TRUE(IndicatorPressable());
  EXPECT_TRUE(Shown("AutoTapButtonPanel"));
  EXPECT_FALSE(Shown("AutoTapTimerText"));
  Seconds(1);
  EXPECT_LT(indicator().indicatorFloat, 1);  // decays as usual again
}

TEST_F(AutoTapTest, TheOfferButtonOpensTheDialogWhoseAdStartsTheRun) {
  Save s = Record();
  s.autoTapBool = true;
  LaunchReady(s);
  Press("AutoTapButtonPanel");
  EXPECT_TRUE(Shown("AutoTapPanel"));
  Press("AutoTapNoButton");
  EXPECT_FALSE(Shown("AutoTapPanel"));
  EXPECT_EQ(gc().sv.autoTapTime, 0);

  Press("AutoTapButtonPanel");
  Press("AutoTapYesButton");
  ASSERT_TRUE(sdk->showing());
  EndAd(true);
  EXPECT_FALSE(Shown("AutoTapPanel"));
  EXPECT_TRUE(indicator().autoTap);
  EXPECT_EQ(Text("AutoTapTimerText"), "1:30");
}

TEST_F(AutoTapTest, WithoutAnAdTheDialogStaysAndNothingRuns) {
  Save s = Record();
  s.autoTapBool = true;
  // Set before the launch, so that no ad is ready by the time the button is pressed.
  sdk->loadSucceeds = false;
  LaunchReady(s);
  Press("AutoTapButtonPanel");  // greyed out without an ad: the dialog does not open
  // Calls the handler directly to get past the disabled button, so the dialog's own Yes is also
  // tried without an ad.
  gc().autoTap->AutoTapButton();
  Press("AutoTapYesButton");
  EXPECT_FALSE(sdk->showing());
  EXPECT_TRUE(Shown("AutoTapPanel"));
  EXPECT_FALSE(indicator().autoTap);
}

TEST_F(AutoTapTest, ARunCutShortByClosingTheGameResumesAtLaunch) {
  Save s = Record();
  s.autoTapBool = true;
  s.autoTapTime = 40;
  LaunchWith(s);
  EXPECT_TRUE(indicator().autoTap);
  EXPECT_EQ(Text("AutoTapTimerText"), "0:40");
  // A little slack over the 40 s saved; a run restarted at the full ninety would go well beyond
  // it.
  EXPECT_LT(Until([&] { return !indicator().autoTap; }, 60), 41.5f);
}

TEST_F(AutoTapTest, ASecondRewardDuringARunRefillsItInsteadOfStartingAnother) {
  LaunchWith(Record());
  gc().GetRewardAutoTap();
  Seconds(50);
  gc().GetRewardAutoTap();
  EXPECT_EQ(Text("AutoTapTimerText"), "1:30");
  // This is 139 s after the first reward. The first run would have ended at 90 s, the refilled one
  // ends at 50 + 90 = 140 s, and the next step passes that.
  Seconds(89);
  EXPECT_TRUE(indicator().autoTap);  // the first run's end would have freed it by now
  Seconds(2);
  EXPECT_FALSE(indicator().autoTap);
}

}  // namespace
}  // namespace busker::test
