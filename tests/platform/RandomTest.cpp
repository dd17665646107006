#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace busker {
namespace {

// The draws for seed 7, worked out from a separate reference of the 64-bit
// Mersenne twister: any standard library must give the same game.
TEST(Random, IntRepeatsTheSameSequenceOnEveryBuild) {
  Random r(7);
  std::vector<int> dice;
  for (int i = 0; i < 12; ++i) dice.push_back(r.Int(1, 6));
  EXPECT_EQ(dice, (std::vector<int>{4, 1, 1, 1, 2, 1, 4, 5, 4, 3, 5, 4}));
  r.Seed(7);
  EXPECT_EQ(r.Int(-1000000, 1000000), -529336);
  r.Seed(7);
  EXPECT_EQ(r.Int(INT_MIN, INT_MAX), 1801902503);
}

struct IntRange {
  const char* name;
  int a, b;
  int lo, hi;  // what the draws must cover, both ends
};

class RandomInt : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomInt, ReachesBothEndsAndNothingBeyond) {
  const IntRange& c = GetParam();
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Int(c.a, c.b);
    ASSERT_GE(v, c.lo);
    ASSERT_LE(v, c.hi);
    seen.insert(v);
  }
  EXPECT_EQ(*seen.begin(), c.lo);
  EXPECT_EQ(*seen.rbegin(), c.hi);
  if (c.hi - c.lo < 50) {
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomInt,
                         ::testing::Values(IntRange{"CoinFlip", 0, 1, 0, 1}, IntRange{"OneValue", 5, 5, 5, 5},
                                           IntRange{"Reversed", 3, -2, -2, 3},
                                           IntRange{"CitizenNumbers", 1, 48, 1, 48}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Random, IntSpreadsEvenly) {
  Random r(11);
  std::vector<int> count(3);
  for (int i = 0; i < 30000; ++i) ++count[r.Int(0, 2)];
  for (int n : count) EXPECT_NEAR(n, 10000, 400);
}

}  // namespace
}  // namespace busker
