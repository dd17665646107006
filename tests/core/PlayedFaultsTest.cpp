/*
 * Replays short stretches of play in a launched game and checks the state they must end in: coins
 * paid once, prices held at the limit, progress saved, shop buttons up to date. One parameterised
 * test, Mended, runs them. Each case pairs a test name with a free function that receives the
 * fixture, starts the game itself and then acts through taps, frames and direct controller calls.
 * Since those functions stand outside the fixture class, it makes the inherited helpers they use
 * public.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Economy.h"
#include "support/ShopFixture.h"
#include "world/Citizen.h"
#include "world/Indicator.h"
#include "world/WayController.h"

// Faults found by playing the game, each replayed through the real scene as a
// player met it: one case each, named after what went wrong.

namespace busker::test {
namespace {

// Declared ahead because FaultCase's function takes the fixture by reference, while the fixture
// needs FaultCase as its parameter type.
class PlayedFaults;
struct FaultCase {
  const char* name;
  std::function<void(PlayedFaults&)> play;
};

class PlayedFaults : public ShopFixture, public ::testing::WithParamInterface<FaultCase> {
 public:
  using ShopFixture::Frames;
  using ShopFixture::gc;
  using ShopFixture::LaunchWith;
  using ShopFixture::Press;
  using ShopFixture::Record;
  using ShopFixture::StoredRecord;
  // Launches without handing over a record first, unlike LaunchWith.
  void NewGame() {
    Launch();
    Frames(2);
  }
  Context& context() { return ctx; }
  // Whether the shop has painted the item as one that can be bought.
  bool Pressable(const std::string& name) {
    GameObject* g = Obj(name);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->interactable;
  }
  int CitizensOf(WayController* way) {
    int n = 0;
    for (Citizen* c : ctx.scene->FindComponents<Citizen>()) n += c->wc.get() == way;
    return n;
  }
};

TEST_P(PlayedFaults, Mended) { GetParam().play(*this); }

void CoinInTheAirSurvivesTheCupBeingEmptied(PlayedFaults& t) {
  t.LaunchWith(PlayedFaults::Record(10, 80));
  GameController& gc = t.gc();
  gc.CreateCoin(gc.CoinEndPos->transform.position() + glm::vec3(4, 1, 3), 10);
  // A tap on the cup every frame until the coin has landed, and one after.
  for (int i = 0; i < 60 && gc.sv.currentLevelProgress == 0; ++i) {
    // The tap comes before the frame, so a coin that lands in this frame is still uncollected when
    // the loop ends.
    gc.Collect();
    t.Frames(1);
  }
  EXPECT_EQ(gc.sv.currentLevelProgress, 1);
  EXPECT_EQ(gc.COLLECTED_COINS, std::vector<std::int32_t>{10});
  // This tap does find the landed coin, and 80 + 10 = 90 reaches the wallet.
  gc.Collect();
  t.Frames(150);
  EXPECT_EQ(gc.sv.coins, 90);
  EXPECT_TRUE(gc.Coins.empty());
}

void CoinInTheAirIsPaidOnceWhenTheStreetChanges(PlayedFaults& t) {
  Save s = PlayedFaults::Record(10, 100);
  s.level = 3;
  t.LaunchWith(s);
  GameController& gc = t.gc();
  gc.CreateCoin(gc.CoinEndPos->transform.position() + glm::vec3(4, 1, 3), 10);
  t.Frames(2);
  gc.NextLevel();  // level 4: a new street
  t.Frames(120);
  // 110 means paid once: 100 would be a lost coin and 120 a doubled one.
  EXPECT_EQ(t.gc().sv.coins, 110);
  EXPECT_TRUE(t.gc().COLLECTED_COINS.empty());
}

void PricesStopAtTheTopInsteadOfWrapping(PlayedFaults& t) {
  t.LaunchWith(PlayedFaults::Record(10));
  // Levels past the game's own limits (the start-up would clamp a stored one).
  t.gc().sv.skills[3] = 60;
  t.gc().sv.personal[0] = 60;
  // Growing by 1.4 or more a level, both prices are far past the int range at level 60, so the
  // answer must be the largest int.
  EXPECT_EQ(t.gc().GetSkillCost(3), Economy::kIntMax);
  EXPECT_EQ(t.gc().GetPersonalCost(0), Economy::kIntMax);
  // The next multiple of 5 above 2147483646 is 2147483650, which an int cannot hold.
  EXPECT_EQ(Economy::RoundUpTo5(Economy::kIntMax - 1), Economy::kIntMax);
}

void EnergyStepIsSavedAtOnce(PlayedFaults& t) {
  Save s = PlayedFaults::Record(8);
  s.indTutorial = false;
  t.LaunchWith(s);
  auto* indicator = t.context().scene->FindComponents<Indicator>().at(0);
  // Stops at the tap that finishes the step; eight is a bound, so the loop ends even if the step
  // does not.
  for (int i = 0; i < 8 && !t.gc().sv.indTutorial; ++i) indicator->IndicatorTap();
  ASSERT_TRUE(t.gc().sv.indTutorial);
  EXPECT_TRUE(t.StoredRecord().indTutorial);
}

void ShopIsFreshAfterTheRewardPays(PlayedFaults& t) {
  t.LaunchWith(PlayedFaults::Record(10, 20));  // the first staff item costs 50
  EXPECT_FALSE(t.Pressable("Personal[0]"));
  // At level 0 the reward is 50, which lifts 20 coins to 70, past the price. Nothing is opened or
  // bought in between, so the repaint has to come from the payment.
  t.gc().OpenLevelRewarded(true);
  t.Press("CloseReward");
  EXPECT_EQ(t.gc().sv.coins, 70);
  EXPECT_TRUE(t.Pressable("Personal[0]"));
  EXPECT_TRUE(t.gc().Notifications[3]->activeSelf());
}

void ShopIsFreshAfterALevelUp(PlayedFaults& t) {
  Save s = PlayedFaults::Record(10, 100000);
  s.level = 13;  // the next level unlocks the sixth prop, in the same street
  // Staff and coins are already enough, so the level is the one thing missing. Levels 13 and 14
  // share location 2, so a street change cannot account for the repaint.
  s.personal[3] = 15;
  t.LaunchWith(s);
  EXPECT_FALSE(t.Pressable("Improvements[5]"));
  t.gc().NextLevel();
  EXPECT_TRUE(t.Pressable("Improvements[5]"));
}

void ClosingPanelTakesNoSecondPurchase(PlayedFaults& t) {
  t.LaunchWith(PlayedFaults::Record(10, 100000));
  t.Press("OpenPanel(0)");
  t.Press("Skills[0]");
  // No frame runs between the taps, and the wallet would cover the second price of 280, so it is
  // the closing panel that must refuse.
  t.Press("Skills[0]");  // a quick second tap while the panel closes
  EXPECT_EQ(t.gc().sv.skills[0], 1);
  t.Frames(30);
  t.Press("OpenPanel(0)");
  t.Press("Skills[0]");  // open again, it answers as before
  EXPECT_EQ(t.gc().sv.skills[0], 2);
}

void CupTapsAtTheShopStepBringNoCrowds(PlayedFaults& t) {
  t.NewGame();
  GameController& gc = t.gc();
  gc.sv.tutorial = 3;
  for (int i = 0; i < 6; ++i) {
    gc.Collect();
    t.Frames(1);
  }
  ASSERT_EQ(gc.sv.tutorial, 4);
  t.Frames(16 * 60);  // every way has sent someone by now
  // Way 2 may hold two citizens and the others one; more would mean that the repeated taps had
  // sent people several times.
  for (int w = 0; w < 6; ++w)
    EXPECT_LE(t.CitizensOf(gc.ways[w].get()), w == 2 ? 2 : 1) << "way " << w;
}

void OneLevelUpHintRoutineAtATime(PlayedFaults& t) {
  Save s = PlayedFaults::Record(10);
  s.currentLevelProgress = 12;
  t.LaunchWith(s);
  GameController& gc = t.gc();
  gc.CoinPlus(1);
  t.Frames(1);
  // This count already includes what the first coin started; ten more coins on a full bar must add
  // nothing.
  const std::size_t running = t.context().scene->routines().count();
  for (int i = 0; i < 10; ++i) gc.CoinPlus(1);
  t.Frames(1);
  EXPECT_EQ(t.context().scene->routines().count(), running);
  // Twenty seconds of play bring the hint out, and the level-up must then put it away.
  t.Frames(20 * 60);
  EXPECT_TRUE(gc.LevelUp->GetChild(2)->activeSelf());
  gc.NextLevel();
  t.Frames(2);
  EXPECT_FALSE(gc.LevelUp->GetChild(2)->activeSelf());
}

// The name becomes part of the test's name, where googletest allows no spaces, so a new case needs
// a one-word name beside its function.
INSTANTIATE_TEST_SUITE_P(
    Game, PlayedFaults,
    ::testing::Values(FaultCase{"CoinInTheAirSurvivesTheCupBeingEmptied", CoinInTheAirSurvivesTheCupBeingEmptied},
                      FaultCase{"CoinInTheAirIsPaidOnceWhenTheStreetChanges",
                                CoinInTheAirIsPaidOnceWhenTheStreetChanges},
                      FaultCase{"PricesStopAtTheTopInsteadOfWrapping", PricesStopAtTheTopInsteadOfWrapping},
                      FaultCase{"EnergyStepIsSavedAtOnce", EnergyStepIsSavedAtOnce},
                      FaultCase{"ShopIsFreshAfterTheRewardPays", ShopIsFreshAfterTheRewardPays},
                      FaultCase{"ShopIsFreshAfterALevelUp", ShopIsFreshAfterALevelUp},
                      FaultCase{"ClosingPanelTakesNoSecondPurchase", ClosingPanelTakesNoSecondPurchase},
                      FaultCase{"CupTapsAtTheShopStepBringNoCrowds", CupTapsAtTheShopStepBringNoCrowds},
                      FaultCase{"OneLevelUpHintRoutineAtATime", OneLevelUpHintRoutineAtATime}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace busker::test
