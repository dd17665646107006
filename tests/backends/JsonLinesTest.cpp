/*
 * Drives the analytics and attribution logs, then parses their files to check that each call
 * appends one JSON object on its own line. Records must survive a second logger on the same
 * folder, and an attribution key may appear only as its fingerprint. The last case has no writable
 * folder and looks at the Context's log instead of a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backends/TempFolder.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "backends/desktop/JsonLinesAttribution.h"
#include "platform/Context.h"

namespace busker {
namespace {

// Parses each line by itself. Text that is not a whole JSON value throws and fails the test, so
// records split over lines or run together are caught.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Reads the raw text, so that a search also covers fields the parsed checks do not look at.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(JsonLinesAnalytics, EachCallIsOneLineAppended) {
  TempFolder dir;
  {
    JsonLinesAnalytics a(dir.str());
    a.Initialize();
    a.ProgressionEvent(Analytics::Progression::Complete, "levelup_1");
  }
  // A second logger on the same folder must add to the file and not start it afresh.
  JsonLinesAnalytics again(dir.str());
  again.ProgressionEvent(Analytics::Progression::Fail, "levelup_2");
  auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "initialize");
  EXPECT_EQ(lines[1]["event"], "progression");
  EXPECT_EQ(lines[1]["status"], "complete");
  EXPECT_EQ(lines[1]["name"], "levelup_1");
  EXPECT_EQ(lines[2]["status"], "fail");
  EXPECT_TRUE(lines[2]["time"].is_number());
}

TEST(JsonLinesAttribution, ConnectsAreLoggedUnderAFingerprintNeverTheKey) {
  TempFolder dir;
  const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  // Differs from key in the last character only, so a fingerprint made from the start of the key
  // would not tell the two apart.
  const std::string other = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012346";
  JsonLinesAttribution sdk(dir.str());
  auto& first = sdk.GetInstance(key);
  // Compares addresses: the same key must give back the very same instance.
  EXPECT_EQ(&first, &sdk.GetInstance(key));
  EXPECT_NE(&first, &sdk.GetInstance(other));
  first.Connect();
  sdk.GetInstance(key).Connect();
  sdk.GetInstance(other).Connect();

  auto lines = Lines(dir / "attribution.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "connect");
  EXPECT_EQ(lines[0]["key"], JsonLinesAttribution::Fingerprint(key));
  // The first two connects share a key and so a fingerprint; the third used the other key.
  EXPECT_EQ(lines[0]["key"], lines[1]["key"]);
  EXPECT_NE(lines[0]["key"], lines[2]["key"]);
  EXPECT_EQ(JsonLinesAttribution::Fingerprint(key).size(), 8u);
  std::string text = Contents(dir / "attribution.jsonl");
  // Looks for both the start and the end of the key, so a shortened or partly masked key would be
  // caught too.
  EXPECT_EQ(text.find("ABCDEFGH"), std::string::npos);
  EXPECT_EQ(text.find("012345"), std::string::npos);
}

TEST(JsonLinesAnalytics, UnwritableFolderWarnsOnceAndGoesOn) {
  Context ctx;
  ContextScope scope(ctx);
  // The warning is expected here, so it is kept quiet; the count below reads it from the recent
  // lines.
  ctx.log.SetQuiet(true);
  JsonLinesAnalytics a("/nonexistent/busker/folder");
  a.Initialize();
  a.ProgressionEvent(Analytics::Progression::Complete, "levelup_1");
  EXPECT_FALSE(std::filesystem::exists(a.path()));
  // Two events were logged, yet just one line may name the path.
  EXPECT_EQ(std::count_if(ctx.log.recent().begin(), ctx.log.recent().end(),
                          [&](const std::string& l) { return l.find(a.path()) != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace busker
