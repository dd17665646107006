/*
 * Checks the text form of a save: ExportSave writes a store's entries as JSON, and ImportSave
 * replaces a store's whole content from such a text. Round trips must preserve every byte,
 * including text that is not UTF-8. A faulty document must be refused with a telling message
 * before the store is written at all, and a store that reports a failed write must not count as a
 * success.
 */
#include "app/SaveTransfer.h"

#include <gtest/gtest.h>

#include "backends/headless/MemoryPrefsStore.h"

namespace busker {
namespace {

// Seven writes with values that are easy to lose: both ends of the 64-bit range, an empty string,
// and a value and a key that are not UTF-8. RefusedImportTest relies on the count of seven.
void Fill(PrefsStore& s) {
  s.SetString("sv4", R"({"skills":[0,1],"coins":80,"name":"Mü \"quoted\"\n"})");
  s.SetInt("rateUs", 1);
  s.SetInt("low", INT64_MIN);
  s.SetInt("high", INT64_MAX);
  s.SetString("empty", "");
  // The explicit length keeps the zero byte and the z after it; without it the string would end at
  // two bytes.
  s.SetString("bytes", std::string("\xff\xfe\0z", 4));
  s.SetInt(std::string("\xc3\x28key"), 3);
}

// Entries are compared position by position, so both stores must list them in the same order.
bool Same(const PrefsStore& a, const PrefsStore& b) {
  auto x = a.All(), y = b.All();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].key != y[i].key || x[i].isInt != y[i].isInt) return false;
    if (x[i].isInt ? x[i].intValue != y[i].intValue : x[i].stringValue != y[i].stringValue) return false;
  }
  return true;
}

TEST(SaveTransferTest, ExportHasAStableReadableForm) {
  MemoryPrefsStore s;
  s.SetString("sv4", "{\"coins\":80}");
  s.SetInt("rateUs", 1);
  // 0xff can never occur in UTF-8, so JSON text cannot carry it, and the export writes it as
  // "stringHex". Entries come out in key order, not in the order they were set.
  s.SetString("odd", "\xff");
  EXPECT_EQ(
      "{\n"
      " \"busker-save\": 1,\n"
      " \"entries\": [\n"
      "  {\n   \"key\": \"odd\",\n   \"stringHex\": \"ff\"\n  },\n"
      "  {\n   \"key\": \"rateUs\",\n   \"int\": 1\n  },\n"
      "  {\n   \"key\": \"sv4\",\n   \"string\": \"{\\\"coins\\\":80}\"\n  }\n"
      " ]\n"
      "}\n",
      ExportSave(s));
}

TEST(SaveTransferTest, RoundTripReplacesTheWholeStoreByteForByte) {
  MemoryPrefsStore source;
  Fill(source);
  const std::string text = ExportSave(source);

  MemoryPrefsStore target;
  // One key is absent from the source and one is present with another value, so a merge in place
  // of a replacement would show.
  target.SetString("leftover", "must go");
  target.SetString("sv4", "older record");
  std::string error;
  ASSERT_TRUE(ImportSave(target, text, error)) << error;
  EXPECT_TRUE(Same(source, target));
  // Exporting the target again must give the same text, so the form does not depend on how the
  // store was filled.
  EXPECT_EQ(text, ExportSave(target));

  // An export of an empty store empties the target.
  MemoryPrefsStore empty;
  ASSERT_TRUE(ImportSave(target, ExportSave(empty), error)) << error;
  EXPECT_TRUE(target.All().empty());
}

struct BadDocument {
  const char* name;
  std::string text;
  const char* says;  // a fragment of the message the player gets
};

// Without this, a failing case would print its whole text, which for the size cases is very long.
void PrintTo(const BadDocument& d, std::ostream* os) { *os << d.name; }

class RefusedImportTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(RefusedImportTest, LeavesTheStoreUntouched) {
  MemoryPrefsStore store;
  Fill(store);
  MemoryPrefsStore before;
  Fill(before);
  std::string error;
  EXPECT_FALSE(ImportSave(store, GetParam().text, error));
  EXPECT_NE(std::string::npos, error.find(GetParam().says)) << error;
  EXPECT_TRUE(Same(before, store));
  // Fill made seven writes. An eighth would mean the import touched the store, even if it put the
  // same values back.
  EXPECT_EQ(7, store.writes());
}

// Keys are numbered so that none repeats, which would be refused for another reason. For 2 the
// result is {"key":"k0","int":1},{"key":"k1","int":1}.
std::string ManyEntries(std::size_t n) {
  std::string list;
  for (std::size_t i = 0; i < n; ++i)
    list += (i ? "," : "") + std::string(R"({"key":"k)") + std::to_string(i) + R"(","int":1})";
  return list;
}

// Wraps entries in an otherwise valid document, so that a case fails only for what its entries
// hold.
std::string Doc(const std::string& entries) { return R"({"busker-save":1,"entries":[)" + entries + "]}"; }

// Several cases sit just past a limit: 9223372036854775808 is INT64_MAX plus one, the entry count
// is one over its maximum, and the long string alone fills the byte limit before its wrapping is
// added. 1e400 overflows a double, so parsing itself fails. keyHex 61 spells "a", so repeats are
// found on decoded keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImportTest,
    ::testing::Values(
        BadDocument{"Empty", "", "not valid JSON"},
        BadDocument{"BrokenJson", R"({"busker-save":1,"entries":[)", "not valid JSON"},
        BadDocument{"TrailingText", Doc("") + " and more", "not valid JSON"},
        BadDocument{"NotAnObject", "[1,2]", "marker is missing"},
        BadDocument{"NoMarker", R"({"entries":[]})", "marker is missing"},
        BadDocument{"LaterVersion", R"({"busker-save":2,"entries":[]})", "version 2"},
        BadDocument{"MarkerAsText", R"({"busker-save":"1","entries":[]})", "version \"1\""},
        BadDocument{"UnknownTopMember", R"({"busker-save":1,"entries":[],"extra":0})", "\"extra\""},
        BadDocument{"NoEntries", R"({"busker-save":1})", "no list"},
        BadDocument{"EntriesNotAList", R"({"busker-save":1,"entries":{}})", "no list"},
        BadDocument{"EntryNotAnObject", Doc("1"), "Entry 1 of the save export is not an object"},
        BadDocument{"NoKey", Doc(R"({"int":1})"), "has no key"},
        BadDocument{"KeyNotText", Doc(R"({"key":5,"int":1})"), "\"key\" that is not a text"},
        BadDocument{"TwoKeys", Doc(R"({"key":"a","keyHex":"61","int":1})"), "two keys"},
        BadDocument{"NoValue", Doc(R"({"key":"a"})"), "has no value"},
        BadDocument{"BothKinds", Doc(R"({"key":"a","int":1,"string":"x"})"), "more than one value"},
        BadDocument{"FractionalInt", Doc(R"({"key":"a","int":1.5})"), "not a whole number"},
        BadDocument{"IntTooBig", Doc(R"({"key":"a","int":9223372036854775808})"), "not a whole number"},
        BadDocument{"BoolAsInt", Doc(R"({"key":"a","int":true})"), "not a whole number"},
        BadDocument{"StringNotText", Doc(R"({"key":"a","string":5})"), "\"string\" that is not a text"},
        BadDocument{"BadHex", Doc(R"({"key":"a","stringHex":"zz"})"), "not a hex text"},
        BadDocument{"OddHex", Doc(R"({"key":"a","stringHex":"abc"})"), "not a hex text"},
        BadDocument{"UnknownEntryMember", Doc(R"({"key":"a","int":1,"note":"x"})"), "\"note\""},
        BadDocument{"RepeatedKey", Doc(R"({"key":"a","int":1},{"key":"b","int":2},{"key":"a","string":"x"})"),
                    "Entry 3 of the save export repeats the key \"a\""},
        BadDocument{"RepeatedKeyViaHex", Doc(R"({"key":"a","int":1},{"keyHex":"61","int":2})"), "repeats"},
        BadDocument{"RepeatedMember", Doc(R"({"key":"a","key":"b","int":1})"), "\"key\" appears twice"},
        BadDocument{"BadEntryLate", Doc(R"({"key":"a","int":1},{"key":"b"})"), "Entry 2"},
        BadDocument{"IntBeyondDouble", Doc(R"({"key":"a","int":1e400})"), "not valid JSON"},
        BadDocument{"MarkerBeyondDouble", R"({"busker-save":1e400,"entries":[]})", "not valid JSON"},
        BadDocument{"NestedVeryDeep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
        BadDocument{"DeepInsideAnEntry", Doc(R"({"key":"a","int":)" + std::string(70, '[') + std::string(70, ']') + "}"),
                    "nested deeper"},
        BadDocument{"TooManyEntries", Doc(ManyEntries(kMaxImportEntries + 1)), "entries; a saved game has at most"},
        BadDocument{"TooLong", Doc(R"({"key":"a","string":")" + std::string(kMaxImportBytes, 'x') + "\"}"),
                    "bytes long"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return std::string(info.param.name); });

// A store whose device refuses every write.
class RefusingStore : public MemoryPrefsStore {
 public:
  // The base class still takes the entries in, so the returned false is the only sign of refusal
  // that ImportSave gets.
  bool ReplaceAll(const std::vector<Entry>& entries) override {
    MemoryPrefsStore::ReplaceAll(entries);
    return false;
  }
};

TEST(SaveTransferTest, ByteOrderMarkAndDeepButFairNestingAreAccepted) {
  MemoryPrefsStore store;
  std::string error;
  // A text value may hold brackets of any depth: they are not nesting.
  const std::string brackets(500, '[');
  // The three leading bytes are the UTF-8 byte order mark, which must be skipped. A list nested 70
  // deep is refused above, yet 500 brackets inside a string pass, so depth cannot be counted by
  // scanning for brackets.
  ASSERT_TRUE(ImportSave(store, "\xEF\xBB\xBF" + Doc(R"({"key":"sv4","string":")" + brackets + R"("})"), error))
      << error;
  EXPECT_EQ(store.GetString("sv4", ""), brackets);
}

TEST(SaveTransferTest, ImportIntoARefusingDeviceIsNotReportedAsDone) {
  MemoryPrefsStore source;
  Fill(source);
  RefusingStore target;
  std::string error;
  // The document is valid here, so the failure can come only from the store's answer.
  EXPECT_FALSE(ImportSave(target, ExportSave(source), error));
  EXPECT_NE(std::string::npos, error.find("refused")) << error;
}

}  // namespace
}  // namespace busker
