#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/HostSeat.h"
#include "app/SimCommand.h"
#include "sim/Simulation.h"

namespace busker::test {
namespace {

SimRun Play(const std::string& strategy, std::uint64_t seed, double hours, double step = 0, bool bodies = false) {
  SimCommand::Play p;
  p.strategy = strategy;
  p.seed = seed;
  p.hours = hours;
  p.step = step;
  p.bodies = bodies;
  return SimCommand::PlayOne(p);
}

std::string Table(const SimRun& r) {
  std::ostringstream out;
  r.WriteCsv(out);
  return out.str();
}

std::int64_t Earned(const SimRun& r) {
  std::int64_t sum = 0;
  for (const SimMinute& m : r.minutes) sum += m.income;
  return sum;
}

TEST(Simulation, ASeedRepeatsTheRunExactly) {
  const SimRun a = Play("value", 7, 0.1), b = Play("value", 7, 0.1);
  ASSERT_EQ(a.minutes.size(), 6u);
  EXPECT_EQ(Table(a), Table(b));
  EXPECT_EQ(a.last, b.last);
  // The seed is what fixes it: another gives another game.
  EXPECT_NE(Table(a), Table(Play("value", 8, 0.1)));
}

// The coins' bodies tumble in the cup for the eye only: the game the
// simulator plays without them is the same to the coin.
TEST(Simulation, TheCoinsBodiesChangeNothingOfTheGame) {
  EXPECT_EQ(Table(Play("tapper", 3, 0.1, 0, true)), Table(Play("tapper", 3, 0.1, 0, false)));
}

// A longer frame (`--step`) makes each of a passer-by's steps start up to a
// frame later, which moves the game's chances and thins the crowd a little;
// the levels and streets still come when they do at 60 frames a second.
TEST(Simulation, ALongerFrameComesOutCloseToTheWindowsFrame) {
  const SimRun window = Play("value", 5, 0.25, HostSeat::kStep), sim = Play("value", 5, 0.25, 1.0 / 20);
  ASSERT_EQ(window.minutes.size(), sim.minutes.size());
  EXPECT_NEAR(window.last.level, sim.last.level, 1);
  for (int street = 2; street <= 3; ++street) {
    ASSERT_GE(window.UnlockHours(street), 0);
    EXPECT_NEAR(window.UnlockHours(street), sim.UnlockHours(street), 2 / 60.0) << "street " << street;
  }
  EXPECT_NEAR(static_cast<double>(Earned(sim)), static_cast<double>(Earned(window)), 0.1 * Earned(window));
}

class EveryStrategy : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryStrategy, ReachesLevelFiveInItsFirstQuarterHour) {
  const SimRun r = Play(GetParam(), 1, 0.25);
  const auto five = std::find_if(r.minutes.begin(), r.minutes.end(), [](const SimMinute& m) { return m.level >= 5; });
  ASSERT_NE(five, r.minutes.end()) << "level " << r.last.level + 1 << " after 15 minutes";
  // Reaching it means he played: he bought, and the coins came in.
  EXPECT_GT(r.last.personal[0], 0);
  EXPECT_GT(Earned(r), 0);
}

INSTANTIATE_TEST_SUITE_P(Sim, EveryStrategy, ::testing::ValuesIn(Strategy::Names()),
                         [](const auto& info) { return info.param; });

TEST(Simulation, TheIdlePlayerIsPaidForTheHoursAway) {
  // His first session is half an hour; he comes back six hours after the
  // game began, less his five minutes, to the welcome back.
  const SimRun r = Play("idle", 1, 6.5);
  ASSERT_EQ(r.minutes.size(), 390u);
  for (std::size_t i = 31; i < 380; ++i) {
    EXPECT_EQ(r.minutes[i].income, 0) << "minute " << r.minutes[i].minute;
    EXPECT_EQ(r.minutes[i].coins, r.minutes[30].coins);
  }
  std::int64_t back = 0;
  for (std::size_t i = 380; i < r.minutes.size(); ++i) back = std::max(back, r.minutes[i].income);
  // 1000 coins per three hours away, the cap being three hours plus one per level.
  EXPECT_GE(back, 1000);
}

TEST(SimRun, TheTableReadsBackAsWritten) {
  SimRun r;
  r.strategy = "greedy";
  r.seed = 42;
  r.minutes = {{1, 2, 1, 150, 300, "Skills[0] Personal[0]"}, {2, 5, 2, 7, 0, ""}};
  std::istringstream in(Table(r));
  SimRun back;
  std::string why;
  ASSERT_TRUE(SimRun::ReadCsv(in, back, why)) << why;
  EXPECT_EQ(Table(back), Table(r));
  EXPECT_EQ(back.UnlockHours(2), 2 / 60.0);
  EXPECT_LT(back.UnlockHours(3), 0);

  std::istringstream wrong("minute,level\n1,2\n");
  EXPECT_FALSE(SimRun::ReadCsv(wrong, back, why));
}

}  // namespace
}  // namespace busker::test
