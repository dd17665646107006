/*
 * Pins down how UrlCodec turns text into its URL form and back, resolves HTML references and picks
 * values out of query strings. One table of text pairs is run in both directions, so each row must
 * survive the round trip; input that only makes sense for decoding has tests of its own. The query
 * table looks up single keys, and the last test checks the whole list of pairs.
 */
#include "platform/UrlCodec.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace busker {
namespace {

struct Coded {
  std::string plain, encoded;
};

class UrlEncodeCases : public ::testing::TestWithParam<Coded> {};

TEST_P(UrlEncodeCases, EncodesAsTheServerExpects) {
  EXPECT_EQ(UrlCodec::Encode(GetParam().plain), GetParam().encoded);
}

TEST_P(UrlEncodeCases, DecodesBackToThePlainText) {
  EXPECT_EQ(UrlCodec::Decode(GetParam().encoded), GetParam().plain);
}

// A space becomes "+", escapes use lower-case hex, and "~" is escaped while !'()*-._ stay bare.
INSTANTIATE_TEST_SUITE_P(
    Values, UrlEncodeCases,
    ::testing::Values(Coded{"AZaz09", "AZaz09"}, Coded{"!'()*-._", "!'()*-._"},
                      Coded{"a b", "a+b"},
                      Coded{"https://play.example/app?id=x&y=1",
                            "https%3a%2f%2fplay.example%2fapp%3fid%3dx%26y%3d1"},
                      Coded{"~+%", "%7e%2b%25"}, Coded{"\xC3\xA9", "%c3%a9"},  // é: one escape per UTF-8 byte
                      Coded{"", ""}), ::busker::test::CaseName{});

TEST(UrlCodec, DecodeKeepsBrokenEscapes) {
  // A "%" without two hex digits after it stays as text: nothing follows it here, and below "zz"
  // is not hex and "4" is one digit short.
  EXPECT_EQ(UrlCodec::Decode("100%"), "100%");
  EXPECT_EQ(UrlCodec::Decode("%zz%4"), "%zz%4");
  // 0x41 is "A", which Encode leaves bare, so this could not be a row of the two-way table.
  EXPECT_EQ(UrlCodec::Decode("%41%4a"), "AJ");
}

TEST(UrlCodec, DecodeHtmlReferences) {
  EXPECT_EQ(UrlCodec::DecodeHtml("a&amp;b&lt;&gt;&quot;&apos;&#39;&#x2F;"), "a&b<>\"''/");
  // 8217 is 0x2019, which takes three bytes in UTF-8.
  EXPECT_EQ(UrlCodec::DecodeHtml("&#8217;"), "\xE2\x80\x99");
  // An unknown name, a lone ampersand and a reference without its semicolon all pass through
  // unchanged.
  EXPECT_EQ(UrlCodec::DecodeHtml("&bogus; & &amp"), "&bogus; & &amp");
}

struct QueryCase {
  std::string text, key, value;
};

class QueryCases : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryCases, FindsTheValueOfTheKey) {
  EXPECT_EQ(UrlCodec::QueryValue(GetParam().text, GetParam().key), GetParam().value);
}

// "&amp;" separates pairs just as "&" does, the first "=" ends the key, and the first of two equal
// keys wins. An empty result can mean an empty value, a key without "=" or no such key.
INSTANTIATE_TEST_SUITE_P(
    Values, QueryCases,
    ::testing::Values(
        // In a whole address the part up to "?" belongs to the first key.
        QueryCase{"https://s.example/cpm?x=1&campaignId=7", "campaignId", "7"},
        QueryCase{"https://s.example/cpm?campaignId=7", "campaignId", ""},
        QueryCase{"https://s.example/cpm?campaignId=7", "https://s.example/cpm?campaignId", "7"},
        QueryCase{"?campaignId=7&to=x", "campaignId", "7"},
        QueryCase{"a=1&amp;to=https%3a%2f%2fx.example%2fa+b", "to", "https://x.example/a b"},
        QueryCase{"a=b=c", "a", "b=c"}, QueryCase{"a=1&a=2", "a", "1"}, QueryCase{"flag&b=2", "flag", ""},
        QueryCase{"", "a", ""}, QueryCase{"a=1", "missing", ""}), ::busker::test::CaseName{});

TEST(UrlCodec, ParseQueryKeepsOrderAndDropsOnlyOneQuestionMark) {
  // One "?" goes and the other stays in the key "?k"; the empty piece between the two "&" yields
  // no pair, while "x=" yields one with an empty value.
  auto pairs = UrlCodec::ParseQuery("??k=v&&x=");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"?k", "v"}));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"x", ""}));
}

}  // namespace
}  // namespace busker
