#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "events/SpecialOffer.h"
#include "platform/Image.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker::test {
namespace {

class OfferTest : public EventsFixture {
 protected:
  SpecialOffer& offer() { return *gc().specialOffer; }
  bool ButtonUp() { return Shown("SpecialPanel"); }
  // The kind whose icon (child k + 1) the button shows, or -1.
  int IconKind() {
    for (int k = 0; k < 4; ++k)
      if (Obj("SpecialPanel")->GetChild(k + 1)->activeSelf()) return k;
    return -1;
  }
  static Save Quiet(int level = 0) {
    Save s = Record(10, 0);
    s.level = level;
    s.questionTime = 3600;  // no question in the way
    return s;
  }
};

TEST_F(OfferTest, WithNoRewardedAdNeitherTheOfferNorASuperCitizenEverComes) {
  sdk->loadSucceeds = false;
  LaunchReady(Quiet());
  ASSERT_TRUE(offer().specialCoroutineStarted());
  for (int i = 0; i < 12; ++i) {
    Seconds(10);
    EXPECT_FALSE(ButtonUp());
    EXPECT_FALSE(gc().superCitizen);
  }
}

TEST_F(OfferTest, AnUntappedButtonGoesAfterTenSecondsAndTheNextKindComesThirtyLater) {
  LaunchReady(Quiet());
  const float first = Until([&] { return ButtonUp(); }, 40);
  EXPECT_NEAR(first, 30, 0.2f);
  const std::vector<std::int32_t> kinds = offer().adOfferTypes;
  EXPECT_EQ(IconKind(), kinds[0]);
  Seconds(5);
  const float ring = gc().SpecialProgress->fillAmount;
  EXPECT_NEAR(ring, 0.5f, 0.03f);
  EXPECT_TRUE(ButtonUp());
  Seconds(5.5f);  // ten seconds, then 0.3 s of closing
  EXPECT_FALSE(ButtonUp());

  std::vector<int> shown{kinds[0]};
  for (int k = 1; k < 4; ++k) {
    EXPECT_NEAR(Until([&] { return ButtonUp(); }, 45), 29.7f, 0.3f);
    shown.push_back(IconKind());
    Seconds(10.5f);
  }
  EXPECT_EQ(shown, std::vector<int>(kinds.begin(), kinds.end()));  // each kind once, in the drawn order
  EXPECT_EQ(offer().adOfferType, 0);  // after four the order starts over, drawn again
}

TEST_F(OfferTest, ATappedOfferPaysItsCoinsAndFillsTheEnergyForAnAd) {
  LaunchReady(Quiet(3));
  ASSERT_GE(Until([&] { return ButtonUp(); }, 40), 0);
  const int kind = IconKind();
  Press("SpecialPanel");
  EXPECT_TRUE(Shown("AdOfferDialog"));
  EXPECT_EQ(Text("AdOffer/0"), "200");
  EXPECT_TRUE(Obj("AdOffer/2")->GetChild(kind)->activeSelf());
  Seconds(1);
  EXPECT_FALSE(ButtonUp());  // the button closes behind the dialog
  EXPECT_TRUE(gc().DialogUp());

  Press("AdOfferBtton");
  ASSERT_TRUE(sdk->showing());
  EndAd(true);
  EXPECT_FALSE(Shown("AdOfferDialog"));
  EXPECT_EQ(gc().sv.coins, 200);
  EXPECT_EQ(StoredRecord().coins, 200);
  EXPECT_FLOAT_EQ(gc().pc->indicator->indicatorFloat, 2);
  gc().GetRewardAdOffer();  // a second report of the same view pays nothing
  EXPECT_EQ(gc().sv.coins, 200);
}

TEST_F(OfferTest, AClosedOfferIsLostAndTheNextWaitsForEveryDialog) {
  LaunchReady(Quiet());
  ASSERT_GE(Until([&] { return ButtonUp(); }, 40), 0);
  Press("SpecialPanel");
  Seconds(40);
  EXPECT_FALSE(ButtonUp());  // no new offer while this one is open
  Press("CloseAdOffer");
  EXPECT_FALSE(Shown("AdOfferDialog"));
  EXPECT_EQ(gc().sv.coins, 0);
  EXPECT_NEAR(Until([&] { return ButtonUp(); }, 40), 30, 0.2f);
}

}  // namespace
}  // namespace busker::test
