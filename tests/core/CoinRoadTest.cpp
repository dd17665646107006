/*
 * Follows a coin from the throw through the cup and the flight to the counter into the wallet,
 * with the level, tutorial and unlock steps that coins set off. Tests write a record to the store,
 * launch, act on the live controller and then compare its state with the record stored at that
 * moment. The two can differ on purpose, because some changes reach the store only with the next
 * save. Flights and reloads need frames to pass, so the number of frames run between checks
 * matters.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <algorithm>

#include "core/Economy.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Label.h"
#include "platform/MathUtil.h"
#include "platform/ParticleSystem.h"
#include "support/GameFixture.h"
#include "world/Citizen.h"
#include "world/CoinPart.h"
#include "world/WayController.h"

namespace busker::test {
namespace {

class CoinRoad : public GameFixture {
 protected:
  // The record goes into the store before the launch, so the start-up finds it there; one frame
  // then runs before a test acts.
  void LaunchWith(Save s) {
    prefs->SetString("sv4", SaveToJson(s));
    Launch();
    Frames(1);
  }
  // A fresh record moved on to the given tutorial step. Its wallet of 80 coins is the base of the
  // sums in tests that set no other amount.
  Save Later(int tutorial = 10) {
    Save s = NewSave();
    s.tutorial = tutorial;
    return s;
  }
  // Reads what is stored now, not what the controller holds. It uses EXPECT because a fatal
  // assertion cannot be used in a function that returns a value.
  Save StoredRecord() {
    Save s;
    EXPECT_TRUE(ParseSave(Stored(), s));
    return s;
  }
  int CoinParts() { return static_cast<int>(ctx.scene->FindComponents<CoinPart>().size()); }
  // A tap on the screen point where a world point is seen.
  void TapAt(glm::vec3 world) {
    // Press and release each get a frame of their own, so that the game sees them as two separate
    // moments.
    glm::vec3 p = gc().cam->WorldToScreenPoint(world);
    ctx.input.PointerDown(glm::vec2(p));
    Frames(1);
    ctx.input.PointerUp(glm::vec2(p));
    Frames(1);
  }
  // Puts a citizen together by hand instead of from a template, and outside every way's list. The
  // look flag is set after the frame, or a false would be overwritten when the citizen arms it.
  Citizen* MakeCitizen(glm::vec3 at, bool isSuper, bool look) {
    GameObject* g = ctx.scene->CreateObject("Citizen");
    g->tag = "citizen";
    g->layer = 9;
    g->transform.localPosition = at;
    g->AddComponent<Collider>()->size = {0.3f, 0.3f, 0.3f};
    auto* c = g->AddComponent<Citizen>();
    c->isSuper = isSuper;
    Frames(1);  // a citizen arms `look` as he starts walking
    c->look = look;
    return c;
  }
};

TEST_F(CoinRoad, ThirtyCoinsWaitTheThirtyFirstCollectsTheCup) {
  LaunchWith(Later());
  // Thirty coins of 10 show as 300 and none has left the cup yet, so the limit itself does not
  // trigger a collection.
  for (int i = 0; i < 30; ++i) gc().CoinPlus(10);
  EXPECT_EQ(gc().COLLECTED_COINS.size(), 30u);
  EXPECT_EQ(gc().CollectCoinsText->text, "300");
  EXPECT_TRUE(gc().CollectCoins->activeSelf());
  EXPECT_EQ(CoinParts(), 0);
  EXPECT_EQ(StoredRecord().currentLevelProgress, 30);
  EXPECT_EQ(EffectsPlayed("coin_"), 30);

  // The extra coin is taken along, not left behind: 31 coins fly, worth 310, and the cup is empty.
  gc().CoinPlus(10);
  EXPECT_TRUE(gc().COLLECTED_COINS.empty());
  EXPECT_EQ(gc().COLLECTED_COINS_COUNT, 0);
  EXPECT_FALSE(gc().CollectCoins->activeSelf());
  EXPECT_EQ(CoinParts(), 31);
  EXPECT_EQ(gc().sv.coins, 80);  // the wallet fills as the coins arrive

  Frames(150);  // 2.5 s: every collected coin has reached the counter
  EXPECT_EQ(CoinParts(), 0);
  EXPECT_EQ(gc().sv.coins, 80 + 310);
  EXPECT_EQ(gc().CoinText->text, "390");
  EXPECT_EQ(StoredRecord().coins, 390);
  EXPECT_EQ(EffectsPlayed("coin_3"), 31);  // one wallet sound per arrival
}

// One tap ray through a super citizen and the cup, in either order.
struct TapCase {
  const char* what;
  // The first two flags set the scene and the last two are what the tap should lead to.
  bool citizenInFront, look;
  bool panelOpens, citizenLooks;
};
class OneTap : public CoinRoad, public ::testing::WithParamInterface<TapCase> {};
TEST_P(OneTap, CitizenFirstAndCupBothReact) {
  const TapCase& c = GetParam();
  Save s = Later();
  s.level = 2;
  LaunchWith(s);
  gc().CoinPlus(7);
  gc().CoinPlus(5);
  glm::vec3 camPos = gc().cam->transform().position();
  glm::vec3 cupPos = gc().CupTransform->transform.position();
  // Both places lie on the line from the camera through the cup, so one ray meets both. With the
  // cup 10 units away, the citizen stands at 6 or at 15.
  glm::vec3 where = c.citizenInFront ? Lerp(camPos, cupPos, 0.6f) : cupPos + (cupPos - camPos) * 0.5f;
  Citizen* citizen = MakeCitizen(where, true, c.look);

  TapAt(cupPos);

  EXPECT_EQ(gc().SuperPanel->activeSelf(), c.panelOpens) << c.what;
  EXPECT_EQ(gc().sv.bossTutorial, c.panelOpens ? 1 : 0) << c.what;
  EXPECT_EQ(StoredRecord().bossTutorial, c.panelOpens ? 1 : 0) << c.what;
  if (c.panelOpens) {
    EXPECT_EQ(gc().SuperText->text, "600");
  }
  EXPECT_EQ(gc().superWaiting, c.citizenLooks) << c.what;
  // A citizen in front gives an impulse even when he has looked already and no panel opens, so the
  // second case counts 3 as well.
  EXPECT_EQ(haptics->impulses, 2 + (c.citizenInFront ? 1 : 0)) << c.what;  // two landings + the citizen
  EXPECT_TRUE(gc().COLLECTED_COINS.empty()) << c.what;
  // The cup is collected in every case: a citizen in front does not swallow the tap.
  EXPECT_EQ(CoinParts(), 2) << c.what;
  ASSERT_FALSE(gc().hits.empty());
  // Starts at 1 to compare each hit with the one before it; equal distances are allowed.
  for (std::size_t i = 1; i < gc().hits.size(); ++i)
    EXPECT_LE(gc().hits[i - 1].distance, gc().hits[i].distance);
  EXPECT_EQ(gc().hits[0].gameObject.get() == citizen->gameObject(), c.citizenInFront);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, OneTap,
    ::testing::Values(TapCase{"super citizen before the cup", true, true, true, true},
                      TapCase{"super citizen who has looked already", true, false, false, false},
                      TapCase{"citizen behind the cup", false, true, false, false}), ::busker::test::CaseName{});

// A physics world that answers farthest first: the tap still takes the
// nearest hit as the first one.
class FarthestFirstPhysics : public HeadlessPhysics {
 public:
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) override {
    auto hits = HeadlessPhysics::RaycastAll(ray, maxDistance, layerMask);
    std::reverse(hits.begin(), hits.end());
    return hits;
  }
};

TEST_F(CoinRoad, TapSortsHitsWhateverOrderPhysicsAnswersIn) {
  // Swapped in before the launch, so the game has this physics from its start.
  ctx.services.physics = std::make_unique<FarthestFirstPhysics>();
  LaunchWith(Later());
  glm::vec3 camPos = gc().cam->transform().position();
  glm::vec3 cupPos = gc().CupTransform->transform.position();
  MakeCitizen(Lerp(camPos, cupPos, 0.6f), true, true);
  TapAt(cupPos);
  EXPECT_TRUE(gc().SuperPanel->activeSelf());
  EXPECT_TRUE(gc().superWaiting);
}

TEST_F(CoinRoad, ThrownCoinLandsCreditsOnceAndCollectingPaysTheWallet) {
  LaunchWith(Later());
  // Starting away from the end point gives the coin a real flight to finish before it is credited.
  glm::vec3 hand = gc().CoinEndPos->transform.position() + glm::vec3(3, 1, 2);
  gc().CreateCoin(hand, 25);
  ASSERT_EQ(gc().Coins.size(), 1u);
  Frames(60);
  EXPECT_EQ(gc().COLLECTED_COINS, std::vector<std::int32_t>{25});
  EXPECT_EQ(gc().sv.currentLevelProgress, 1);
  // Another second in which a coin credited again after landing would show as a second entry.
  Frames(60);
  EXPECT_EQ(gc().COLLECTED_COINS.size(), 1u);  // credited once only

  gc().Collect();
  Frames(1);
  EXPECT_TRUE(gc().Coins.empty());
  EXPECT_EQ(ctx.scene->Find("Coin"), nullptr);
  Frames(150);
  // The fresh wallet's 80 plus the one coin of 25.
  EXPECT_EQ(gc().sv.coins, 105);
}

// Coin income at tutorial step 5 moves the pointer to the personal tab once
// the wallet holds 50.
struct IncomeCase {
  // Covers the edge from both sides: 40 + 10 reaches 50 exactly, 40 + 9 stops one short, and 49 +
  // 30 jumps past it to 79.
  int coins, income, tutorialAfter;
};
class IncomeAtStep5 : public CoinRoad, public ::testing::WithParamInterface<IncomeCase> {};
TEST_P(IncomeAtStep5, AdvancesAtFifty) {
  Save s = Later(5);
  s.coins = GetParam().coins;
  LaunchWith(s);
  gc().AddCoin(GetParam().income);
  EXPECT_EQ(gc().sv.tutorial, GetParam().tutorialAfter);
  EXPECT_EQ(StoredRecord().tutorial, 5);  // the step is stored with the next save
  // The new coins are in the store while the step is still the old one, so the save comes before
  // the pointer moves on.
  EXPECT_EQ(StoredRecord().coins, GetParam().coins + GetParam().income);
  if (GetParam().tutorialAfter == 6) {
    EXPECT_EQ(gc().Finger2->rect()->anchorMin, glm::vec2(0.5f, 0));
    EXPECT_EQ(gc().Finger2->rect()->anchorMax, glm::vec2(0.5f, 0));
    EXPECT_EQ(gc().Finger2->rect()->anchoredPosition, glm::vec2(140.32f, 36));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, IncomeAtStep5,
                         ::testing::Values(IncomeCase{40, 10, 6}, IncomeCase{40, 9, 5},
                                           IncomeCase{49, 30, 6}), ::busker::test::CaseName{});

TEST_F(CoinRoad, CollectingStepsOfTheTutorial) {
  // Launched without a record, so the stored tutorial step is 0 until a save writes another.
  Launch();
  Frames(1);
  // A sentinel in every way's list shows which ways were started again.
  Citizen* sentinel = MakeCitizen({50, 0, 50}, false, false);
  for (auto& w : gc().ways) w->citizens.emplace_back(sentinel);
  gc().sv.tutorial = 1;
  gc().Collect();
  EXPECT_EQ(gc().sv.tutorial, 2);
  // The move from 1 to 2 is held in memory only and restarts nothing; the one from 3 to 4 below is
  // stored at once.
  EXPECT_EQ(StoredRecord().tutorial, 0);
  EXPECT_EQ(gc().ways[0]->citizens.size(), 1u);

  gc().sv.tutorial = 3;
  gc().Collect();
  EXPECT_EQ(gc().sv.tutorial, 4);
  EXPECT_EQ(StoredRecord().tutorial, 4);
  ASSERT_EQ(gc().ways.size(), 7u);
  // A started way drops its list, sentinel included. This happens to the first six ways, while the
  // seventh keeps its own.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(gc().ways[i]->citizens.empty()) << i;
  EXPECT_EQ(gc().ways[6]->citizens.size(), 1u);
}

TEST_F(CoinRoad, LevelBarFillsAndOffersTheLevelUp) {
  LaunchWith(Later());
  // Six of the twelve coins this level needs bring the bar half way. Five more make 11, one short,
  // so the bar still shows.
  for (int i = 0; i < 6; ++i) gc().CoinPlus(1);
  EXPECT_FLOAT_EQ(gc().LevelProgress->rect()->anchoredPosition.x, -50.25f);
  for (int i = 0; i < 5; ++i) gc().CoinPlus(1);
  EXPECT_TRUE(gc().LevelProgressPanel->activeSelf());
  gc().CoinPlus(1);  // 12 of 12
  EXPECT_FALSE(gc().LevelProgressPanel->activeSelf());
  EXPECT_TRUE(gc().LevelUp->activeSelf());
  gc().CoinPlus(1);  // caught coins still count past the full bar
  EXPECT_EQ(gc().sv.currentLevelProgress, 13);
}

TEST_F(CoinRoad, FirstLevelUpsPointAtTheButtonAfterTheEnergyStep) {
  Save s = Later(8);
  s.indTutorial = true;
  // One short of the 12 needed, so a single coin fills the level.
  s.currentLevelProgress = 11;
  LaunchWith(s);
  gc().CoinPlus(1);
  EXPECT_TRUE(gc().Finger2->activeSelf());
  EXPECT_EQ(gc().Finger2->rect()->anchorMin, glm::vec2(1, 1));
  EXPECT_EQ(gc().Finger2->rect()->anchoredPosition, glm::vec2(-56.9f, -57));
}

TEST_F(CoinRoad, LevelUpInTheSameStreet) {
  LaunchWith(Later());
  for (int i = 0; i < 12; ++i) gc().CoinPlus(3);
  ASSERT_TRUE(gc().LevelUp->activeSelf());
  gc().LevelUp->GetComponent<Button>()->Press();

  EXPECT_EQ(gc().sv.level, 1);
  EXPECT_EQ(gc().sv.tutorial, 11);
  EXPECT_EQ(gc().sv.currentLevelProgress, 0);
  // The label counts from one and the record from zero, so level 1 reads "Level 2"; the analytics
  // event carries the record's number.
  EXPECT_EQ(gc().LevelText->text, "Level 2");
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "levelup_1");
  EXPECT_EQ(analytics->events[0].status, Analytics::Progression::Complete);
  EXPECT_EQ(EffectsPlayed("upgrade_3"), 1);
  for (auto& fx : gc().SalutEffects) EXPECT_EQ(fx->playCount(), 1);
  EXPECT_FALSE(gc().LevelUp->activeSelf());
  EXPECT_TRUE(gc().LevelProgressPanel->activeSelf());
  EXPECT_EQ(gc().COLLECTED_COINS.size(), 12u);  // the cup is not paid out
  Save stored = StoredRecord();
  EXPECT_EQ(stored.level, 1);
  // The 12 coins of 3 in the cup are worth 36, yet the wallet stays at 80 because the street does
  // not change.
  EXPECT_EQ(stored.coins, 80);
  EXPECT_FALSE(stored.levelUp);
  // A reload would happen at the end of a frame, so one must pass before the load count proves
  // there was none.
  Frames(1);
  EXPECT_EQ(ctx.scene->loadCount(), 1);
}

TEST_F(CoinRoad, LevelUpIntoANewStreetReloadsAndCelebratesThere) {
  Save s = Later();
  s.level = 3;
  s.coins = 100;
  LaunchWith(s);
  for (int i = 0; i < Economy::LevelProgressMax(3); ++i) gc().CoinPlus(7);  // 15 wait in the cup
  // A weak reference does not keep the old controller alive, so it turns false once the reload has
  // destroyed it.
  Weak<GameController> before(&gc());
  gc().NextLevel();

  // All of this must be stored before the reload, since the next controller starts from the
  // record. The levelUp flag carries the celebration across.
  Save stored = StoredRecord();
  EXPECT_EQ(stored.level, 4);
  EXPECT_EQ(stored.location, 1);
  EXPECT_TRUE(stored.levelUp);
  EXPECT_EQ(stored.coins, 100 + 15 * 7);
  EXPECT_EQ(EffectsPlayed("upgrade_3"), 0);

  Frames(1);  // the reload happens at the end of the frame
  EXPECT_EQ(ctx.scene->loadCount(), 2);
  EXPECT_FALSE(before);  // a new controller ran the start-up
  EXPECT_EQ(gc().sv.location, 1);
  EXPECT_EQ(gc().sv.coins, 205);
  EXPECT_EQ(gc().CoinText->text, "205");
  EXPECT_NE(ctx.scene->Find("Level 2"), nullptr);
  EXPECT_EQ(ctx.scene->Find("Level 1"), nullptr);
  EXPECT_NE(ctx.scene->Find("Ways 1"), nullptr);
  // The reward is due after the reload: celebrated, then the flag is cleared.
  EXPECT_EQ(EffectsPlayed("upgrade_3"), 1);
  for (auto& fx : gc().SalutEffects) EXPECT_EQ(fx->playCount(), 1);
  EXPECT_FALSE(gc().sv.levelUp);
  EXPECT_FALSE(StoredRecord().levelUp);
  EXPECT_EQ(gc().LevelText->text, "Level 5");
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "levelup_4");
}

// Every coin on its way when the street changes is paid once: waiting in the
// cup, flying to the counter, still in the air. The reload ends them all.
struct StreetChangeCase {
  const char* name;
  bool byTheMap;  // else a level-up that unlocks the next street
};
class StreetChange : public CoinRoad, public ::testing::WithParamInterface<StreetChangeCase> {};
TEST_P(StreetChange, PaysEveryCoinOnItsWayOnce) {
  Save s = Later();
  s.coins = 100;
  // By the map, the player is already in the second street and goes back to the first; otherwise
  // level 3 is the last one of the first street.
  s.level = GetParam().byTheMap ? 4 : 3;
  s.location = GetParam().byTheMap ? 1 : 0;
  LaunchWith(s);
  gc().CoinPlus(7);
  gc().CoinPlus(5);
  gc().Collect();     // 12 fly to the counter
  gc().CoinPlus(20);  // waits in the cup
  gc().CreateCoin(gc().CoinEndPos->transform.position() + glm::vec3(3, 1, 2), 30);  // in the air
  Frames(1);
  // One frame is too short for the collected pair to arrive, so both are still flying when the
  // street changes.
  ASSERT_EQ(CoinParts(), 2);

  if (GetParam().byTheMap)
    gc().ChooseLocation(0);
  else
    gc().NextLevel();
  // The whole sum, 162, is in the store before the reload removes the coins that were moving.
  EXPECT_EQ(StoredRecord().coins, 100 + 12 + 20 + 30);
  Frames(1);  // the reload
  EXPECT_EQ(gc().sv.coins, 162);
  Frames(180);  // nothing left to arrive twice
  EXPECT_EQ(gc().sv.coins, 162);
  EXPECT_EQ(StoredRecord().coins, 162);
}
INSTANTIATE_TEST_SUITE_P(Cases, StreetChange,
                         ::testing::Values(StreetChangeCase{"by the map", true},
                                           StreetChangeCase{"by a level up", false}),
                         ::busker::test::CaseName{});

TEST_F(CoinRoad, SeventhCoinAtLevelTwoUnlocksAutoTapForGood) {
  Save s = Later();
  s.level = 1;
  s.currentLevelProgress = 5;
  LaunchWith(s);
  gc().CoinPlus(1);
  // The sixth coin is not enough; the seventh sets the flag after its own save, so only the eighth
  // coin's save stores it.
  EXPECT_FALSE(gc().sv.autoTapBool);
  gc().CoinPlus(1);
  EXPECT_TRUE(gc().sv.autoTapBool);
  EXPECT_TRUE(gc().AutoTapButtonPanel->activeSelf());
  EXPECT_FALSE(StoredRecord().autoTapBool);  // stored with the next save
  gc().CoinPlus(1);
  EXPECT_TRUE(StoredRecord().autoTapBool);
}

TEST_F(CoinRoad, RateUsAsksFromLevelThreeUnlessAgreed) {
  for (bool agreed : {false, true}) {
    Save s = Later();
    s.level = 2;
    s.currentLevelProgress = 1;
    // The loop launches twice on one store, so the first round's record and answer are cleared
    // before the second sets its own.
    prefs->DeleteAll();
    if (agreed) prefs->SetInt("rateUs", 1);
    LaunchWith(s);
    EXPECT_FALSE(gc().RateUsPanel->activeSelf());
    gc().CoinPlus(1);
    EXPECT_EQ(gc().RateUsPanel->activeSelf(), !agreed);
  }
}

TEST_F(CoinRoad, BooksNeverWrap) {
  Save s = Later();
  // Wallet, cup and level progress each begin at or near the largest int, so a plain addition
  // would overflow; each must stop at the top.
  s.coins = Economy::kIntMax - 5;
  s.level = 2;
  s.currentLevelProgress = Economy::kIntMax;
  LaunchWith(s);
  gc().AddCoin(100);
  EXPECT_EQ(gc().sv.coins, Economy::kIntMax);
  gc().CoinPlus(Economy::kIntMax - 10);
  gc().CoinPlus(1000);
  EXPECT_EQ(gc().COLLECTED_COINS_COUNT, Economy::kIntMax);
  EXPECT_EQ(gc().sv.currentLevelProgress, Economy::kIntMax);
  EXPECT_EQ(gc().CollectCoinsText->text, "2147483647");

  // Paid out at a street change, the cup still stops at the top.
  gc().sv.level = 3;
  // Wallet and cup are both full here, so their sum would be twice what an int can hold.
  gc().NextLevel();
  EXPECT_EQ(StoredRecord().coins, Economy::kIntMax);
}

}  // namespace
}  // namespace busker::test
