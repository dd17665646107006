/*
 * Checks the game's number rules: prices, level sizes, income per coin, unlock requirements,
 * number display and shuffling. Where a rule depends on the player's record, the check builds a
 * Save with NewSave, sets the fields that matter and compares the answer of a static function with
 * a fixed number. The larger tables run as parameterised tests, where a struct holds one row and
 * the test body writes it into the record. The shuffle tests are the exception that sets up a
 * Context, since they draw random numbers.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/Economy.h"
#include "core/GameController.h"
#include "platform/Context.h"

namespace busker {
namespace {

// ---- skill prices against the balance table, in single precision ----
struct SkillCase {
  // The price is what the next level costs while the skill stands at this level, so level 0 is the
  // first purchase.
  int skill, level, price;
};
class SkillCost : public ::testing::TestWithParam<SkillCase> {};

TEST_P(SkillCost, MatchesTheBalanceTable) {
  Save sv = NewSave();
  sv.skills[GetParam().skill] = GetParam().level;
  EXPECT_EQ(Economy::SkillCost(sv, GetParam().skill), GetParam().price);
}

// Lays the five price rows out as one case per skill and level, 5 x 10 = 50, and adds two single
// cases, 52 in all. Row r belongs to skill rows[r], not to skill r: r = 2, l = 1 gives skill 3 at
// level 1 for 1540.
std::vector<SkillCase> SkillTable() {
  const int rows[5] = {0, 1, 3, 4, 10};
  // The rows grow by 1.4 a level and are rounded up to a multiple of 5: 400 x 1.4 = 560, and 400 x
  // 1.4 x 1.4 = 784 becomes 785. Skill 0 starts outside that pattern, with 100 at level 0 and then
  // 280 = 200 x 1.4.
  const int prices[5][10] = {
      {100, 280, 395, 550, 770, 1075, 1505, 2110, 2955, 4135},
      {400, 560, 785, 1100, 1540, 2155, 3015, 4220, 5905, 8265},
      {1100, 1540, 2160, 3020, 4225, 5920, 8285, 11595, 16235, 22730},
      {1600, 2240, 3135, 4390, 6150, 8605, 12050, 16870, 23615, 33060},
      {6700, 9380, 13135, 18385, 25740, 36035, 50450, 70630, 98880, 138430}};
  std::vector<SkillCase> out;
  for (int r = 0; r < 5; ++r)
    for (int l = 0; l < 10; ++l) out.push_back({rows[r], l, prices[r][l]});
  // Where single precision parts from exact and double arithmetic.
  out.push_back({8, 2, 9020});
  out.push_back({9, 2, 10980});
  return out;
}
INSTANTIATE_TEST_SUITE_P(Table, SkillCost, ::testing::ValuesIn(SkillTable()), ::busker::test::CaseName{});

TEST(EconomyPrices, EquipmentAndImprovementsFollowTheBasePrice) {
  // The steps between prices grow by 100: 200 + 200 = 400, 400 + 300 = 700, up to 4600 + 1000 =
  // 5600. Neither function is given a record, just the item number.
  const int prices[10] = {200, 400, 700, 1100, 1600, 2200, 2900, 3700, 4600, 5600};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Economy::EquipmentsCost(k), prices[k]) << k;
    EXPECT_EQ(Economy::ImprovementsCost(k), prices[k]) << k;
  }
}

TEST(EconomyPrices, PersonalByLevelSameForEveryItem) {
  // Growth is about 1.4 a level up to level 20 and about 1.7 from there on: 29885 to 41835 is a
  // factor of 1.40, 41835 to 71120 one of 1.70.
  const int prices[25] = {50,   70,   100,  140,   195,   270,   380,   530,    740,
                          1035, 1450, 2025, 2835,  3970,  5560,  7780,  10890,  15245,
                          21345, 29885, 41835, 71120, 120900, 205535, 349405};
  for (int level = 0; level < 25; ++level)
    for (int item = 0; item < 6; ++item) {
      // A fresh record per pair keeps one item raised at a time, so a price taken from another
      // item's level would show.
      Save sv = NewSave();
      sv.personal[item] = level;
      EXPECT_EQ(Economy::PersonalCost(sv, item), prices[level]) << "level " << level << " item " << item;
    }
}

TEST(EconomyLevels, LevelBarSizes) {
  // The sizes fit 12 x 1.1 to the power of the level, with the fraction dropped at the end: level
  // 4 gives 17.57, so 17. Cutting after every level instead would give 16 there.
  const int sizes[20] = {12, 13, 14, 15, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73};
  for (int l = 0; l < 20; ++l) EXPECT_EQ(Economy::LevelProgressMax(l), sizes[l]) << l;
  EXPECT_EQ(Economy::LevelProgressMax(29), 190);
  EXPECT_EQ(Economy::LevelProgressMax(39), 493);
}

TEST(EconomyLevels, LocationUnlocks) {
  // The pairs sit on both sides of each step: a new location opens at levels 4, 9, 19, 29 and 39,
  // and level 200 shows that location 5 is not passed.
  const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}, {18, 2}, {19, 3},
                                       {28, 3}, {29, 4}, {38, 4}, {39, 5}, {200, 5}};
  for (auto [level, location] : cases) EXPECT_EQ(Economy::MaxLocation(level), location) << level;
}

// ---- income per coin ----
struct CoinCase {
  const char* what;
  PlayerPose pose;
  int citizenNum;
  std::vector<int> improvementsOwned, equipmentsOwned;
  std::vector<std::pair<int, int>> skillLevels;  // skill, level
  // personalSum is written into a single staff entry, personal[2]; value is what one coin must be
  // worth.
  int personalSum, boosterInt, value;
};
class CoinCost : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinCost, Value) {
  const CoinCase& c = GetParam();
  Save sv = NewSave();
  for (int k : c.improvementsOwned) sv.improvements[k] = 1;
  for (int k : c.equipmentsOwned) sv.equipments[k] = 1;
  for (auto [k, l] : c.skillLevels) sv.skills[k] = l;
  sv.personal[2] = c.personalSum;
  sv.boosterInt = c.boosterInt;
  EXPECT_EQ(Economy::CoinCost(sv, c.pose, c.citizenNum), c.value) << c.what;
}

// Cases with one item let its share be read off against the plain 10 for one citizen: improvement
// 4 gives 20, so 10 more, and equipment 2 gives 14, so 4 more. With several owned the lowest
// number counts, so improvements 0 and 9 together give 15 and not 25. The mime case is (10 + 1 x
// 80) x 2 = 180 with booster 1, and booster 2 likewise doubles the worked example from 40 to 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinCost,
    ::testing::Values(
        CoinCase{"new player asleep", PlayerPose::sleep, 1, {}, {}, {}, 0, 0, 10},
        CoinCase{"dancing, worked example", PlayerPose::dance, 2, {0}, {0}, {{0, 3}}, 3, 0, 40},
        CoinCase{"worked example with booster", PlayerPose::dance, 2, {0}, {0}, {{0, 3}}, 3, 2, 80},
        CoinCase{"resting ignores skill levels", PlayerPose::drink, 3, {}, {}, {{0, 9}}, 0, 0, 20},
        CoinCase{"juggle pays skill 3 x 10", PlayerPose::juggle, 1, {}, {}, {{3, 2}}, 0, 0, 30},
        CoinCase{"mime pays skill 10 x 80", PlayerPose::mime, 1, {}, {}, {{10, 1}}, 0, 1, 180},
        CoinCase{"lowest improvement decides", PlayerPose::stay, 1, {0, 9}, {}, {}, 0, 0, 15},
        CoinCase{"improvement 4 alone", PlayerPose::stay, 1, {4}, {}, {}, 0, 0, 20},
        CoinCase{"improvement 9 alone", PlayerPose::stay, 1, {9}, {}, {}, 0, 0, 25},
        CoinCase{"equipment 2 alone", PlayerPose::stay, 1, {}, {2}, {}, 0, 0, 14},
        CoinCase{"equipment 5 alone", PlayerPose::stay, 1, {}, {5}, {}, 0, 0, 23},
        CoinCase{"equipment 6 alone", PlayerPose::stay, 1, {}, {6}, {}, 0, 0, 25},
        CoinCase{"equipment 8 alone", PlayerPose::stay, 1, {}, {8}, {}, 0, 0, 30},
        CoinCase{"equipment 9 and 1: 1 decides", PlayerPose::stay, 1, {}, {9, 1}, {}, 0, 0, 12},
        CoinCase{"equipment 9 alone", PlayerPose::stay, 1, {}, {9}, {}, 0, 0, 60}), ::busker::test::CaseName{});

// The arguments are the record, the tab (0 skills, 1 equipment, 2 improvements, 3 staff), the item
// and the requirement number: 0 and 1 ask for staff levels, 2 for the player's level.
TEST(EconomyRequirements, Table) {
  Save sv = NewSave();
  // Skill 4 needs personal 2 and 3 at level 3: the second one is missing.
  sv.personal[2] = 3;
  sv.personal[3] = 2;
  EXPECT_TRUE(Economy::Contdition(sv, 0, 4, 0));
  EXPECT_FALSE(Economy::Contdition(sv, 0, 4, 1));
  EXPECT_TRUE(Economy::Contdition(sv, 0, 4, 2));
  // Level requirements compare the record's zero-based level.
  sv.level = 8;
  // Level 8 is one short and level 9 just enough, for skill 5 as for equipment 4.
  EXPECT_FALSE(Economy::Contdition(sv, 0, 5, 2));
  EXPECT_FALSE(Economy::Contdition(sv, 1, 4, 2));
  sv.level = 9;
  EXPECT_TRUE(Economy::Contdition(sv, 0, 5, 2));
  EXPECT_TRUE(Economy::Contdition(sv, 1, 4, 2));
  // Equipment 9 needs personal 5 and 0 at 25.
  sv.personal[5] = 25;
  EXPECT_TRUE(Economy::Contdition(sv, 1, 9, 0));
  // Entry 0 is still as NewSave made it, so the second requirement is not met.
  EXPECT_FALSE(Economy::Contdition(sv, 1, 9, 1));
  // Improvement 4: personal 5 at 10, no second requirement.
  sv.personal[5] = 9;
  EXPECT_FALSE(Economy::Contdition(sv, 2, 4, 0));
  EXPECT_TRUE(Economy::Contdition(sv, 2, 4, 1));
  // Unlisted combinations hold.
  EXPECT_TRUE(Economy::Contdition(sv, 3, 0, 0));
  EXPECT_TRUE(Economy::Contdition(sv, 0, 11, 0));
  EXPECT_TRUE(Economy::Contdition(sv, 0, 10, 3));
  EXPECT_TRUE(Economy::Contdition(sv, 2, 2, 2));
}

// The shop's one-look answer must be every requirement's answer together,
// looks leaving out a second staff, for every item and past the last one.
TEST(EconomyRequirements, AnItemIsUnlockedWhenEachOfItsRequirementsHolds) {
  auto record = [](std::vector<std::int32_t> personal, std::int32_t level) {
    Save sv = NewSave();
    sv.personal = std::move(personal);
    sv.level = level;
    return sv;
  };
  // The records are spread so that both answers turn up, from a new player to one with high staff
  // and a high level. The last one repeats the staff of the table test, where skill 4 has its
  // first requirement met and its second not.
  const Save records[] = {NewSave(), record({3, 2, 3, 3, 0, 9}, 8), record({9, 9, 9, 9, 9, 9}, 9),
                          record({25, 25, 25, 25, 25, 25}, 40), record({0, 0, 3, 2, 0, 0}, 0)};
  // Counted so that the comparison cannot pass on one-sided data, where an Unlocked with a
  // constant answer would go unnoticed.
  int locked = 0, open = 0;
  for (const Save& sv : records)
    for (ShopTab tab : {ShopTab::Skills, ShopTab::Equipments, ShopTab::Improvements, ShopTab::Personal}) {
      const auto t = static_cast<std::int32_t>(tab);
      const auto n = static_cast<std::int32_t>(GameCatalogue::Items(tab).size());
      for (std::int32_t k = 0; k <= n; ++k) {
        const bool each = Economy::Contdition(sv, t, k, 0) &&
                          (tab == ShopTab::Improvements || Economy::Contdition(sv, t, k, 1)) &&
                          Economy::Contdition(sv, t, k, 2);
        EXPECT_EQ(Economy::Unlocked(sv, tab, k), each) << "tab " << t << " item " << k << " level " << sv.level;
        (each ? open : locked) += 1;
      }
    }
  EXPECT_GT(locked, 0);
  EXPECT_GT(open, 0);
}

// ---- number display ----
class ReturnNum : public ::testing::TestWithParam<std::tuple<int, const char*>> {};
TEST_P(ReturnNum, ShortForm) {
  EXPECT_EQ(GameController::ReturnNum(std::get<0>(GetParam())), std::get<1>(GetParam()));
}
// The unit is chosen before rounding, so 999999 becomes 999.999 and then 1000.00k rather than
// 1.00m. Below 1000 the number stands without decimals. 1.125 is exact in binary and a true half,
// so it goes to the even 1.12, while 1.375 goes to 1.38.
INSTANTIATE_TEST_SUITE_P(Cases, ReturnNum,
                         ::testing::Values(std::make_tuple(0, "0"), std::make_tuple(80, "80"),
                                           std::make_tuple(999, "999"), std::make_tuple(1000, "1.00k"),
                                           std::make_tuple(1500, "1.50k"),
                                           std::make_tuple(12346, "12.35k"),
                                           // halves that are exact: to the even digit
                                           std::make_tuple(1125, "1.12k"), std::make_tuple(1375, "1.38k"),
                                           std::make_tuple(999999, "1000.00k"),
                                           std::make_tuple(1000000, "1.00m"),
                                           std::make_tuple(1000000000, "1.00b"),
                                           std::make_tuple(2500000, "2.50m"),
                                           std::make_tuple(999999999, "1000.00m"),
                                           std::make_tuple(1500000000, "1.50b"),
                                           std::make_tuple(2147483647, "2.15b")), ::busker::test::CaseName{});

class TimeString : public ::testing::TestWithParam<std::tuple<int, const char*>> {};
TEST_P(TimeString, MinutesAndSeconds) {
  EXPECT_EQ(GameController::GetTimeString(std::get<0>(GetParam())), std::get<1>(GetParam()));
}
// Minutes are not turned into hours: 3600 seconds read 60:00. 75 seconds are one minute with 15
// left over, and seconds are padded to two digits, as in 0:05.
INSTANTIATE_TEST_SUITE_P(Cases, TimeString,
                         ::testing::Values(std::make_tuple(0, "0:00"), std::make_tuple(5, "0:05"),
                                           std::make_tuple(59, "0:59"), std::make_tuple(75, "1:15"),
                                           std::make_tuple(300, "5:00"),
                                           std::make_tuple(3600, "60:00")), ::busker::test::CaseName{});

// ---- shuffles ----
TEST(EconomyShuffle, KeepsTheEntriesAndLeavesTinyListsAlone) {
  Context ctx;
  ContextScope scope(ctx);
  std::vector<std::int32_t> empty;
  EXPECT_TRUE(GameController::Shuffle(empty).empty());
  std::vector<std::int32_t> one{7};
  EXPECT_EQ(GameController::Shuffle(one), std::vector<std::int32_t>{7});
  std::vector<float> oneF{0.5f};
  EXPECT_EQ(GameController::ShuffleFloat(oneF), std::vector<float>{0.5f});

  std::vector<std::int32_t> order(16);
  for (int i = 0; i < 16; ++i) order[i] = i;
  std::vector<std::int32_t> list = order;
  std::vector<std::int32_t>& same = GameController::Shuffle(list);
  EXPECT_EQ(&same, &list);  // in place
  // A shuffle may by chance return the order it was given. For three entries that is 4 in 27, but
  // for 16 it is too rare to matter.
  EXPECT_NE(list, order);
  // Sorting brings the start order back only if no entry was lost or doubled.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, order);
}

TEST(EconomyShuffle, EveryStepDrawsFromTheWholeList) {
  // Drawing from the whole list at every step (not Fisher-Yates) makes the
  // three-element orders unequal: of the 27 draw paths, the identity order
  // comes from 4 and the order 1,0,2 from 5.
  Context ctx;
  ContextScope scope(ctx);
  // A fixed seed makes the counts below repeatable.
  ctx.random.Seed(12345);
  int identity = 0, swapped = 0;
  // 270000 is 27 x 10000, so each draw path is expected 10000 times and the expected counts come
  // out whole.
  const int n = 270000;
  for (int i = 0; i < n; ++i) {
    std::vector<std::int32_t> v{0, 1, 2};
    GameController::Shuffle(v);
    identity += v == std::vector<std::int32_t>{0, 1, 2};
    swapped += v == std::vector<std::int32_t>{1, 0, 2};
  }
  // Expected are 40000 and 50000, with 1350 of slack. A fair shuffle would give each order about
  // 45000 and fail both checks, while chance moves the counts by only about 200.
  EXPECT_NEAR(identity, n * 4 / 27, n / 200);
  EXPECT_NEAR(swapped, n * 5 / 27, n / 200);
}

TEST(EconomyBooks, SumsStopAtTheLargestInt) {
  // 2147483600 + 47 lands exactly on the largest int and 48 would be one past it, so the two lines
  // check both sides of the limit.
  EXPECT_EQ(Economy::SatAdd(2147483600, 47), 2147483647);
  EXPECT_EQ(Economy::SatAdd(2147483600, 48), 2147483647);
  EXPECT_EQ(Economy::SatAdd(2147483647, 2147483647), 2147483647);
  EXPECT_EQ(Economy::SatAdd(10, 5), 15);
}

}  // namespace
}  // namespace busker
