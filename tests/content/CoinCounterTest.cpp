/*
 * Checks that the shown coin count climbs to a higher amount over several frames while the icon
 * swells, and drops to a lower one at once.
 */
#include "content/CoinCounter.h"

#include <gtest/gtest.h>

#include "support/ShopFixture.h"

namespace busker::test {
namespace {

class CoinCounterTest : public ShopFixture {
 protected:
  void SetUp() override { LaunchWith(Record(10, 1000)); }
  CoinCounter& counter() { return *Obj("CoinCounter")->GetComponent<CoinCounter>(); }
  float Swell() { return Obj("CoinIcon")->transform.localScale.x; }
};

TEST_F(CoinCounterTest, CountsUpToANewAmountAndSwellsAsItArrives) {
  EXPECT_EQ(Text("CoinCounter"), "1.00k");
  gc().AddCoin(1000);
  EXPECT_EQ(Text("CoinText"), "2.00k") << "the wallet's own label is written at once";
  Frames(3);
  const double early = counter().value();
  EXPECT_GT(early, 1000);
  EXPECT_LT(early, 2000);
  EXPECT_GT(Swell(), 1.01f);
  // The count time turned into frames at 60 a second, with two more because the cast rounds down.
  Frames(static_cast<int>(CoinCounter::kCountTime * 60) + 2);
  EXPECT_EQ(Text("CoinCounter"), "2.00k");
  EXPECT_FLOAT_EQ(Swell(), 1.0f);
}

TEST_F(CoinCounterTest, SpendingShowsAtOnce) {
  // Set directly in the save, without a call that could tell the counter, so it has to notice the
  // change by itself within one frame.
  gc().sv.coins = 400;
  Frames(1);
  EXPECT_EQ(Text("CoinCounter"), "400");
  EXPECT_FLOAT_EQ(Swell(), 1.0f) << "no swell for coins going out";
}

}  // namespace
}  // namespace busker::test
