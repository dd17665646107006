// An ad network that misbehaves: events of one view missing, doubled or out
// of order, displays failing one after another. Whatever comes, the game is
// never left frozen and a view never pays twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "support/AdFixture.h"
#include "support/CaseName.h"

namespace busker::test {
namespace {

// What the SDK sends for one rewarded view, in order.
enum class Event { Reward, Hidden };
struct ViewCase {
  const char* name;
  std::vector<Event> events;
  int paid;
};

class RewardedView : public AdFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RewardedView, NeverFrozenAndPaidAtMostOnce) {
  LaunchReady(Record());
  int paid = 0;
  auto count = [&paid](GameController&) { ++paid; };
  ads().eventRewards = {count, count, count, count, count};
  ads().ShowRewardedAdBooster();
  Frames(1);
  ASSERT_EQ(timeScale(), 0);
  for (Event e : GetParam().events) {
    if (e == Event::Reward)
      sdk->rewardedAdReceivedReward.Raise(kRewardedUnit, {"coins", 1});
    else
      sdk->rewardedAdHidden.Raise(kRewardedUnit);
    Frames(1);
  }
  EXPECT_EQ(paid, GetParam().paid);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(audio->paused());
  // The SDK ends its view at last (a close it sends once more does no harm);
  // the next view is a view of its own and pays again.
  sdk->CloseAd(false);
  Frames(4);
  ads().ShowRewardedAdBooster();
  Frames(1);
  EndAd(true);
  EXPECT_EQ(paid, GetParam().paid + 1);
  EXPECT_EQ(timeScale(), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedView,
    ::testing::Values(ViewCase{"reward never closed", {Event::Reward}, 1},
                      ViewCase{"reward after the close", {Event::Hidden, Event::Reward}, 1},
                      ViewCase{"reward on both sides of the close", {Event::Reward, Event::Hidden, Event::Reward}, 1},
                      ViewCase{"closed twice without a reward", {Event::Hidden, Event::Hidden}, 0}),
    CaseName{});

class AdFaults : public AdFixture {};

// Every display fails, rewarded and interstitial, one after another: each
// show holds the game only until its failure is told, and pays nothing.
TEST_F(AdFaults, DisplayFailuresInARowNeverLeaveTheGameFrozen) {
  LaunchReady(Record());
  int paid = 0;
  auto count = [&paid](GameController&) { ++paid; };
  ads().eventRewards = {count, count, count, count, count};
  sdk->displaySucceeds = false;
  for (int i = 0; i < 3; ++i) {
    Frames(4);  // a failed ad is loaded again at once
    ads().ShowRewardedAdBooster();
    EXPECT_EQ(timeScale(), 0) << "rewarded show " << i << " was not tried";
    Frames(1);
    EXPECT_EQ(timeScale(), 1) << "after rewarded failure " << i;
    ads().ShowInterstitialAd();
    EXPECT_EQ(timeScale(), 0) << "interstitial show " << i << " was not tried";
    Frames(1);
    EXPECT_EQ(timeScale(), 1) << "after interstitial failure " << i;
  }
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(audio->paused());
}

}  // namespace
}  // namespace busker::test
