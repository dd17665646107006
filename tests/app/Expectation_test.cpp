/*
 * Checks how a recorded JSON value is compared with a word from a script. ParseOp turns the
 * operator's text into an Op, ScriptValue reads the wanted word, and Compare gives one of three
 * verdicts, keeping a false comparison apart from one that makes no sense.
 */
#include "app/Expectation.h"

#include <gtest/gtest.h>

namespace busker {
namespace {

using V = Expectation::Verdict;

struct CompareCase {
  const char* name;
  const char* got;   // as the record holds it (JSON)
  const char* op;
  const char* want;  // as a script writes it
  V verdict;
};

class ExpectationCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ExpectationCompare, Verdict) {
  const CompareCase& c = GetParam();
  Expectation::Op op;
  ASSERT_TRUE(Expectation::ParseOp(c.op, op));
  // `got` must be strict JSON, while `want` goes through ScriptValue, so a bare abc needs no
  // quotes.
  EXPECT_EQ(Expectation::Compare(nlohmann::json::parse(c.got), op, Expectation::ScriptValue(c.want)), c.verdict);
}

// Two cases guard against conversions: 9007199254740993 is 2 to the 53rd plus one and would round
// to its neighbour as a double, and -1 cast to unsigned 64 bits would equal 18446744073709551615.
INSTANTIATE_TEST_SUITE_P(
    Values, ExpectationCompare,
    ::testing::Values(CompareCase{"WholeNumbers", "80", ">=", "80", V::Holds},
                      CompareCase{"WholeAgainstFraction", "80", "<", "80.5", V::Holds},
                      CompareCase{"NegativeAgainstHugeUnsigned", "-1", "<", "18446744073709551615", V::Holds},
                      CompareCase{"LargestIntsStayExact", "9007199254740993", ">", "9007199254740992", V::Holds},
                      CompareCase{"NotEqual", "3", "!=", "3", V::Fails},
                      CompareCase{"Flags", "true", "==", "false", V::Fails},
                      CompareCase{"Lists", "[1,0,2]", "==", "[1,0,2]", V::Holds},
                      CompareCase{"WordsAreStrings", "\"abc\"", "==", "abc", V::Holds},
                      CompareCase{"FlagsHaveNoOrder", "true", ">", "false", V::NotComparable},
                      CompareCase{"HexIsNoNumber", "16", "==", "0x10", V::NotComparable},
                      CompareCase{"InfinityIsNoNumber", "16", "<", "inf", V::NotComparable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Expectation, OnlyTheSixOperators) {
  Expectation::Op op;
  for (const char* ok : {"==", "!=", "<", "<=", ">", ">="}) {
    ASSERT_TRUE(Expectation::ParseOp(ok, op)) << ok;
    // OpText must give back the text that ParseOp read.
    EXPECT_STREQ(Expectation::OpText(op), ok);
  }
  for (const char* bad : {"=", "=>", "<>", "", "==="}) EXPECT_FALSE(Expectation::ParseOp(bad, op)) << bad;
}

}  // namespace
}  // namespace busker
