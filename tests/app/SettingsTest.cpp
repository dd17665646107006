/*
 * Checks how settings are gathered from a file in a folder, a second named file and environment
 * variables, and what is said when one of them is bad. The fixture gives each test its own folder,
 * which Write fills and Settings::Load then reads. Refusals are judged by their message as well as
 * by the false result, so that a load failing for another reason does not pass.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace busker {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running side by side apart.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : dir(fs::temp_directory_path() / ("busker-settings-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // Environment variables outlive the test object, so both are cleared here, or the next test in
  // this process would load them too.
  ~SettingsTest() override {
    unsetenv("BUSKER_REWARDEDUNITID");
    unsetenv("BUSKER_OFFLINE");
    fs::remove_all(dir);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  fs::path dir;
};

// Each key shows how far its value gets: rewardedUnitId is set at all three levels and ends as
// 3333333333333333, storeUrl stops at the second file, and geoUrl survives from the first because
// over.json does not mention it.
TEST_F(SettingsTest, TheFileBesideTheBinaryThenTheGivenFileThenTheEnvironment) {
  Write("settings.json", R"({"rewardedUnitId":"1111111111111111","storeUrl":"https://a.example.com","geoUrl":"https://g.example.com"})");
  fs::path over = Write("over.json", R"({"rewardedUnitId":"2222222222222222","storeUrl":"https://b.example.com"})");
  setenv("BUSKER_REWARDEDUNITID", "3333333333333333", 1);
  setenv("BUSKER_OFFLINE", "1", 1);
  BuildSettings s;
  std::string error;
  ASSERT_TRUE(Settings::Load(dir.string(), over.string(), s, error)) << error;
  EXPECT_EQ(s.rewardedUnitId, "3333333333333333");
  EXPECT_EQ(s.storeUrl, "https://b.example.com");
  EXPECT_EQ(s.geoUrl, "https://g.example.com");
  EXPECT_TRUE(s.offline);
}

TEST_F(SettingsTest, ABadValueAnywhereStopsTheStartAndNamesWhere) {
  BuildSettings s;
  std::string error;
  fs::path over = Write("over.json", R"({"adSdkKey":"tooShortSecret"})");
  EXPECT_FALSE(Settings::Load(dir.string(), over.string(), s, error));
  EXPECT_NE(error.find("over.json: setting adSdkKey"), std::string::npos) << error;
  EXPECT_EQ(error.find("tooShortSecret"), std::string::npos) << "a secret in the message";

  // Set only now, so the refusal above can come from the file alone.
  setenv("BUSKER_REWARDEDUNITID", "XYZ", 1);
  EXPECT_FALSE(Settings::Load(dir.string(), "", s, error));
  EXPECT_NE(error.find("BUSKER_REWARDEDUNITID"), std::string::npos) << error;
  EXPECT_TRUE(s.rewardedUnitId.empty());

  EXPECT_FALSE(Settings::Load(dir.string(), (dir / "missing.json").string(), s, error));
}

// The parser's own message quotes what it read last, which in a broken file
// is a stretch of a secret: the message says where, never what.
TEST_F(SettingsTest, ABrokenFileIsPlacedByLineNotQuoted) {
  fs::path broken = Write("broken.json", "{\n  \"adSdkKey\": \"Example-_0123456789\n\"\n}");
  BuildSettings s;
  std::string error;
  EXPECT_FALSE(Settings::Load((dir / "none").string(), broken.string(), s, error));
  EXPECT_NE(error.find("broken.json is not valid JSON (parse error at line 3"), std::string::npos) << error;
  EXPECT_EQ(error.find("Example-_"), std::string::npos) << "a secret in the message: " << error;
}

// The example beside the README is what a packager copies: it must load.
TEST_F(SettingsTest, TheExampleFileLoadsWithEveryKey) {
  fs::copy_file(fs::path(BUSKER_SOURCE_DIR) / "settings.example.json", dir / "settings.json");
  BuildSettings s;
  std::string error;
  ASSERT_TRUE(Settings::Load(dir.string(), "", s, error)) << error;
  for (const std::string* v : {&s.storeUrl, &s.adSdkKey, &s.interstitialUnitId, &s.rewardedUnitId,
                               &s.attributionKey, &s.crossPromoServer, &s.geoUrl, &s.testVideoUrl})
    EXPECT_FALSE(v->empty());
}

// Nesting past all reason is refused with a message, never a crash of the parser.
TEST_F(SettingsTest, ADeeplyNestedFileIsRefused) {
  // The brackets balance, so depth alone is the reason to refuse.
  fs::path deep = Write("deep.json", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  BuildSettings s;
  std::string error;
  EXPECT_FALSE(Settings::Load((dir / "none").string(), deep.string(), s, error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

}  // namespace
}  // namespace busker
