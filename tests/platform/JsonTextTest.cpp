/*
 * Checks that nesting depth is counted on the raw text, and that a refused text gives a message
 * and leaves the caller's value unchanged.
 */
#include "platform/JsonText.h"

#include <gtest/gtest.h>

namespace busker {
namespace {

TEST(JsonText, DepthCountsBracketsOutsideStringsOnly) {
  EXPECT_TRUE(JsonText::DepthWithin("[[1]]", 2));
  EXPECT_FALSE(JsonText::DepthWithin("[[1]]", 1));
  EXPECT_FALSE(JsonText::DepthWithin(R"({"a":{"b":[1]}})", 2));
  // The second string starts with an escaped quote, which must not end it, or its four brackets
  // would count.
  EXPECT_TRUE(JsonText::DepthWithin(R"(["[[[[", "\"[[[["])", 1));
  EXPECT_TRUE(JsonText::DepthWithin("[1],[2],[3]", 1));  // side by side is not deeper
}

TEST(JsonText, ParseRefusesWithAMessageInsteadOfThrowing) {
  nlohmann::json j = 7;
  std::string error;
  EXPECT_FALSE(JsonText::Parse(std::string(100000, '{'), j, error));
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
  EXPECT_FALSE(JsonText::Parse("[1e400]", j, error));
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  EXPECT_FALSE(JsonText::Parse("{", j, error));
  EXPECT_EQ(j, 7);
  // The three leading bytes are a UTF-8 byte order mark, which Parse accepts.
  ASSERT_TRUE(JsonText::Parse("\xEF\xBB\xBF{\"a\":1}", j, error)) << error;
  EXPECT_EQ(j["a"], 1);
}

}  // namespace
}  // namespace busker
