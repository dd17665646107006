/*
 * Runs the balance command into a string stream, once as JSON and once as text, and compares table
 * sizes and chosen entries, so that a shifted row or a changed price is noticed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/BalanceCommand.h"

namespace busker {
namespace {

TEST(BalanceCommand, JsonHoldsEveryTableAtItsSize) {
  std::ostringstream out;
  ASSERT_EQ(RunBalance(true, out), 0);
  auto j = nlohmann::json::parse(out.str());
  // Counted before any lookup, because operator[] on a mutable JSON object adds a null entry for a
  // key it does not find.
  EXPECT_EQ(j.size(), 6u);
  ASSERT_EQ(j["skills"].size(), 11u);
  for (auto& row : j["skills"]) EXPECT_EQ(row.size(), 10u);
  EXPECT_EQ(j["skills"][4][2], 3135);
  EXPECT_EQ(j["skills"][0][0], 100);
  EXPECT_EQ(j["skills"][10][9], 138430);
  EXPECT_EQ(j["equipments"].size(), 10u);
  EXPECT_EQ(j["equipments"][9], 5600);
  EXPECT_EQ(j["improvements"][3], 1100);
  ASSERT_EQ(j["personal"].size(), 25u);
  EXPECT_EQ(j["personal"][20], 41835);
  EXPECT_EQ(j["personal"][24], 349405);
  ASSERT_EQ(j["levelProgressMax"].size(), 50u);
  EXPECT_EQ(j["levelProgressMax"][39], 493);
  ASSERT_EQ(j["maxLocation"].size(), 50u);
  EXPECT_EQ(j["maxLocation"][4], 1);
  EXPECT_EQ(j["maxLocation"][49], 5);
  // The keys come in the documented order.
  EXPECT_EQ(out.str().rfind("{\"skills\":", 0), 0u);
}

TEST(BalanceCommand, TextShowsTheSameNumbers) {
  std::ostringstream out;
  ASSERT_EQ(RunBalance(false, out), 0);
  const std::string text = out.str();
  // 138430, 349405 and 493 are also checked by position in the JSON test; here it is enough that
  // they appear somewhere, so the layout is free to change.
  for (const char* needle : {"Skill prices", "138430", "349405", "71120", "493", "max location"})
    EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

}  // namespace
}  // namespace busker
