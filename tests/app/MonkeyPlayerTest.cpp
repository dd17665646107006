/*
 * Checks the player that makes seeded moves and tests the game's rules as it goes. One group
 * damages a running game by hand and expects Broken() to name the damage; the others run the
 * `monkey` script command and look at its trace, its exit code and the seed in its message. An
 * empty string from Broken() means every rule held.
 */
#include "app/MonkeyPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/MonkeyCommands.h"
#include "app/ScenarioRunner.h"
#include "core/CoinBooks.h"
#include "core/GameController.h"
#include "support/CaseName.h"
#include "support/RecordHost.h"

namespace busker {
namespace {

// The planted cases lean on these values: level 17 does not unlock street 3, and a wallet of 5000
// makes a loss of one read as 4999.
Save Progressed() {
  Save s = NewSave();
  s.tutorial = 27;
  s.indTutorial = true;
  s.level = 17;
  s.location = 2;
  s.skills[0] = 4;
  s.coins = 5000;
  return s;
}

// The seed travels in the host's options: the `monkey` line names none, yet a failure under seed 9
// reports seed 9.
HostOptions WithAds(std::uint64_t seed) {
  HostOptions o = test::FromRecord(Progressed(), seed);
  o.settings.adSdkKey = std::string(86, 'k');
  o.settings.interstitialUnitId = "1a2b3c4d5e6f7a8b";
  o.settings.rewardedUnitId = "9c8d7e6f5a4b3c2d";
  o.renewOnRelaunch = HeadlessServices::Relaunch;
  return o;
}

// What the game holds is broken by hand; the monkey's check must name it.
struct PlantedCase {
  const char* name;
  std::function<void(Context&, GameController&)> plant;
  const char* said;
};
class PlantedFault : public ::testing::TestWithParam<PlantedCase> {};
TEST_P(PlantedFault, IsNamed) {
  GameHost host(WithAds(1));
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  MonkeyPlayer monkey(runner, 1);
  // The test touches the game directly, not through a script line, so it enters the game's context
  // itself before asking for the controller.
  ContextScope scope(host.ctx());
  host.Step(ScenarioRunner::kStep);
  // The untouched game must pass first; otherwise the text found after the plant might have been
  // there already.
  ASSERT_EQ(monkey.Broken(), "");
  GetParam().plant(host.ctx(), *GameController::Main());
  EXPECT_NE(monkey.Broken().find(GetParam().said), std::string::npos) << monkey.Broken();
}
// The two coin cases break one balance: thrown must equal paid plus on their way. A lost coin
// gives 5 against 0 + 0, and a coin paid twice gives 7 against 7 + 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedFault,
    ::testing::Values(
        PlantedCase{"negative wallet", [](Context&, GameController& gc) { gc.sv.coins = -5; },
                    "holds has coins out of range"},
        PlantedCase{"skill past its top", [](Context&, GameController& gc) { gc.sv.skills[3] = 11; },
                    "holds has skills out of range"},
        PlantedCase{"street still locked", [](Context&, GameController& gc) { gc.sv.location = 3; },
                    "street 3 is not unlocked at level 17"},
        PlantedCase{"wallet fell by itself", [](Context&, GameController& gc) { gc.sv.coins -= 1; },
                    "wallet fell from 5000 to 4999 without a purchase"},
        PlantedCase{"frozen without an ad", [](Context& c, GameController&) { c.time.timeScale = 0; },
                    "stands still with no ad on screen"},
        PlantedCase{"a thrown coin lost", [](Context& c, GameController&) { c.Statics<CoinBooks>().thrown += 5; },
                    "5 thrown, 0 paid, 0 on their way"},
        PlantedCase{"a coin paid twice",
                    [](Context& c, GameController& gc) {
                      // This entry is what the check counts as still on its way.
                      gc.COLLECTED_COINS.push_back(7);
                      c.Statics<CoinBooks>().thrown += 7;
                      c.Statics<CoinBooks>().paid += 7;
                    },
                    "7 thrown, 7 paid, 7 on their way"},
        PlantedCase{"stored record cut short",
                    [](Context& c, GameController&) { c.services.prefs->SetString(kRecordKey, "{\"coins\":5"); },
                    "stored record is no JSON object"}),
    test::CaseName{});

// A run is its seed: the same seed plays the same steps, so a failure can be
// played again; another seed plays another game.
std::string Trace(std::uint64_t seed) {
  // Each call starts a fresh host from the same record, so two traces can differ only through the
  // seed.
  GameHost host(WithAds(seed));
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  AddMonkeyCommands(runner);
  EXPECT_EQ(runner.RunText("monkey 400 trace"), 0) << err.str();
  return out.str();
}

TEST(MonkeyPlayer, SameSeedSameRunOtherSeedOtherRun) {
  const std::string first = Trace(3);
  EXPECT_EQ(first, Trace(3));
  EXPECT_NE(first, Trace(4));
  // Trace lines begin with the step number, so this finds the last step and shows the run was not
  // cut short.
  EXPECT_NE(first.find("\n400 "), std::string::npos);
  EXPECT_NE(first.find("monkey: 400 steps, every rule held"), std::string::npos);
}

TEST(MonkeyPlayer, ABrokenRuleStopsTheLineWithTheSeed) {
  GameHost host(WithAds(9));
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  AddMonkeyCommands(runner);
  {
    // The scope ends with this block, before the runner takes over.
    ContextScope scope(host.ctx());
    GameController::Main()->sv.coins = -1;
  }
  // The rules are checked before the first move, so damage already present is not blamed on a
  // step. A broken rule gives 1, an unreadable count gives 2.
  EXPECT_EQ(runner.RunText("monkey 10"), 1);
  EXPECT_NE(err.str().find("line 1: before the monkey's first move (seed 9): the record the game holds has coins"),
            std::string::npos)
      << err.str();
  err.str("");
  EXPECT_EQ(runner.RunText("monkey x"), 2);
  EXPECT_EQ(err.str().substr(0, 8), "line 1: ");
}

}  // namespace
}  // namespace busker
