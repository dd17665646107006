/*
 * Runs a whole game on a host launched from a prepared record, feeds it coins, taps and frames,
 * and compares the statistics with what was fed in. The fixture launches the game before each test
 * body, and tests enter a ContextScope before they reach the game through the controller. Changes
 * made between frames are counted by the next frame, so a frame is run before the counters are
 * read. The last test needs no game: it checks the counters' stored form by itself.
 */
#include "events/PlayerStatistics.h"

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "support/RecordHost.h"

namespace busker {
namespace {

// The real game, past the guided steps, with coins to spend.
class Statistics : public ::testing::Test {
 protected:
  Statistics() : host(test::FromRecord(Start())) { host.Launch(); }
  static Save Start() {
    // The 1000 starting coins pay for purchases and must not show up as earned: the first test
    // expects exactly 40 after adding 40.
    Save s = NewSave();
    s.tutorial = 10;
    s.indTutorial = true;
    s.skills[0] = 1;
    s.coins = 1000;
    return s;
  }
  void Frames(int n, float step = 1.0f / 60) {
    for (int i = 0; i < n; ++i) host.Step(step);
  }
  GameController& gc() { return *GameController::Main(); }
  PlayerStatistics& stats() { return *gc().statistics.get(); }
  std::string Stored(const char* key) { return host.services().prefs->GetString(key, ""); }
  // Press and release land in the same frame, so one call adds one tap and one frame of play time.
  void Tap() {
    host.ctx().input.PointerDown({100, 700});
    host.ctx().input.PointerUp({100, 700});
    Frames(1);
  }

  GameHost host;
};

// Coins into the wallet count as earned whatever else the frame did: a price
// paid in the same frame must not hide them.
TEST_F(Statistics, CountsWhatCameIntoTheWalletNotWhatWasSpent) {
  ContextScope scope(host.ctx());
  Frames(1);
  gc().AddCoin(40);
  Frames(1);
  EXPECT_EQ(stats().counters.coinsEarned, 40);
  // Taken before the purchase, so the expected balance uses the price in force when it is paid.
  const std::int32_t price = gc().GetPersonalCost(0);
  gc().AddCoin(10);
  gc().BuyPersonal(0);
  // The wallet changes by 10 minus the price in this frame, yet the counter must gain the full 10,
  // going from 40 to 50. Three frames have run, so both gains still belong to the running minute.
  Frames(1);
  EXPECT_EQ(gc().sv.coins, 1000 + 40 + 10 - price);
  EXPECT_EQ(stats().counters.coinsEarned, 50);
  EXPECT_EQ(stats().counters.lastHour.back(), 50);
}

TEST_F(Statistics, SurviveARelaunchAndLeaveTheRecordAlone) {
  {
    ContextScope scope(host.ctx());
    Frames(60);
    Tap();
    Tap();
    gc().AddCoin(25);
    gc().CreateCoin({0, 1, 0}, 10);
    Frames(1);
  }
  // Copied by value, so the numbers can still be compared after the relaunch.
  PlayerStatistics::Counters before;
  std::string record;
  {
    ContextScope scope(host.ctx());
    before = stats().counters;
    record = SaveToJson(gc().sv);
  }
  EXPECT_EQ(before.taps, 2);
  EXPECT_EQ(before.citizensPaid, 1);
  EXPECT_GE(before.coinsEarned, 25);
  // 60 frames, one for each of the two taps and one after the coin make 63 frames of 1/60 s.
  EXPECT_NEAR(before.playSeconds, 63 / 60.0, 1e-3);
  host.Relaunch();
  // The record as the game left it, and nothing of the statistics in it.
  EXPECT_EQ(Stored(kRecordKey), record);
  EXPECT_EQ(Stored(kRecordKey).find("taps"), std::string::npos);
  ContextScope scope(host.ctx());
  // One more frame adds 1/60 s of play. The equal coin count below also shows that the reloaded
  // wallet is not taken for new earnings.
  Frames(1);
  PlayerStatistics::Counters after = stats().counters;
  EXPECT_EQ(after.taps, before.taps);
  EXPECT_EQ(after.citizensPaid, before.citizensPaid);
  EXPECT_EQ(after.coinsEarned, before.coinsEarned);
  EXPECT_NEAR(after.playSeconds, before.playSeconds + 1 / 60.0, 1e-3);
}

TEST_F(Statistics, TheLastHourMovesOnByTheMinuteOfPlay) {
  ContextScope scope(host.ctx());
  Frames(1);
  gc().AddCoin(100);
  // With the first short frame this passes 60 s, so the hour moves on one slot: the 100 goes from
  // index 59 to 58, and the later 30 falls into the new last slot.
  Frames(60, 1.0f);  // a minute of play
  gc().AddCoin(30);
  Frames(1);
  const auto& hour = stats().counters.lastHour;
  ASSERT_EQ(hour.size(), 60u);
  EXPECT_EQ(hour[58], 100);
  EXPECT_EQ(hour[59], 30);
}

TEST_F(Statistics, ThePanelFromTheSettingsShowsThePlayersNumbers) {
  ContextScope scope(host.ctx());
  Frames(1);
  gc().AddCoin(1500);
  Frames(2);
  GameObject* open = host.ctx().scene->Find("OpenStatistics", true);
  ASSERT_NE(open, nullptr);
  // Pressing the button component directly sends no pointer input, which is why the panel still
  // shows 0 taps.
  ASSERT_TRUE(open->GetComponent<Button>()->Press());
  Frames(1);
  PlayerStatistics& s = stats();
  ASSERT_TRUE(s.StatisticsPanel->activeInHierarchy());
  EXPECT_EQ(s.CoinsEarnedText->text, "1.50k");
  EXPECT_EQ(s.IncomeTopText->text, "1.50k / min");
  EXPECT_EQ(s.TapsText->text, "0");
  EXPECT_EQ(s.PlayTimeText->text, "0 min 00 s");
  // The running minute's bar stands full height; the empty minutes show none.
  EXPECT_TRUE(s.IncomeBars.back()->activeSelf());
  EXPECT_FLOAT_EQ(s.IncomeBars.back()->rect()->sizeDelta.y, s.incomeBarHeight);
  EXPECT_FALSE(s.IncomeBars.front()->activeSelf());
}

TEST(StatisticsStoredForm, ADamagedOneIsRefusedAndWildValuesKeptInRange) {
  PlayerStatistics::Counters c;
  c.taps = 5;
  EXPECT_FALSE(PlayerStatistics::FromJson("not json", c));
  EXPECT_EQ(c.taps, 5);
  // Each bad value is mended by itself: -3 taps become 0, the huge minute is cut to 60, and an
  // hour list of one entry instead of 60 is replaced by zeros. The good 12 is kept.
  ASSERT_TRUE(PlayerStatistics::FromJson(R"({"taps":-3,"coinsEarned":12,"minuteSeconds":1e9,"lastHour":[1]})", c));
  EXPECT_EQ(c.taps, 0);
  EXPECT_EQ(c.coinsEarned, 12);
  EXPECT_EQ(c.minuteSeconds, 60);
  EXPECT_EQ(c.lastHour, std::vector<std::int64_t>(60, 0));
  PlayerStatistics::Counters back;
  ASSERT_TRUE(PlayerStatistics::FromJson(PlayerStatistics::ToJson(c), back));
  EXPECT_EQ(back, c);
}

}  // namespace
}  // namespace busker
