/*
 * Checks the export and import commands on real files: a SQLite store in a scratch data folder and
 * a backup file beside it. A refusal returns 1 with a message, and a refused export must leave
 * neither a backup nor a changed store.
 */
#include "app/SaveCommands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/sqlite/SqlitePrefsStore.h"

namespace busker {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SaveCommandsTest : public ::testing::Test {
 protected:
  // `data` is built from `dir` by its initializer below, and this body runs after all members are
  // set. Creating `data` creates `dir` as well, so the member order matters.
  SaveCommandsTest() : dir(fs::temp_directory_path() / ("busker-savecmd-" + std::to_string(getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(data);
  }
  ~SaveCommandsTest() override { fs::remove_all(dir); }

  int Export() { return SaveCommands::Export(data.string(), backup.string(), out, err); }

  fs::path dir;
  fs::path data = dir / "data";
  fs::path store = data / "save.db";
  fs::path backup = dir / "backup.json";
  std::ostringstream out, err;
};

TEST_F(SaveCommandsTest, ExportOfASavedGameWritesIt) {
  {
    // The block closes the store before the export opens the same file.
    SqlitePrefsStore s(store.string());
    s.SetString("sv4", "{\"coins\":5}");
  }
  EXPECT_EQ(0, Export()) << err.str();
  EXPECT_NE(Slurp(backup).find("\"sv4\""), std::string::npos);
}

// Each way there is nothing to back up: exit 1, a message, no file, and the
// store as it was found.
struct NothingToExport {
  const char* name;
  void (*prepare)(const fs::path& store);
  const char* says;
};
// GoogleTest finds this by name and prints the case's name in place of the struct's raw bytes.
void PrintTo(const NothingToExport& n, std::ostream* os) { *os << n.name; }
class RefusedExport : public SaveCommandsTest, public ::testing::WithParamInterface<NothingToExport> {};

TEST_P(RefusedExport, CreatesNothing) {
  GetParam().prepare(store);
  // A missing store counts as empty text, so the later comparison also notices a store created by
  // the export.
  std::string before = fs::exists(store) ? Slurp(store) : "";
  EXPECT_EQ(1, Export());
  EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(backup));
  // This looks at partial names too, so a half-written file with "backup" in its name is caught,
  // not only the final one.
  for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename().string().find("backup"), std::string::npos);
  EXPECT_EQ(fs::exists(store) ? Slurp(store) : "", before);
  // A damaged store must stay where it is: an export may not move it aside under a new name.
  for (auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedExport,
    ::testing::Values(
        NothingToExport{"NoStore", [](const fs::path&) {}, "no saved game"},
        NothingToExport{"StoreWithoutARecord",
                        [](const fs::path& p) {
                          // This store opens and holds an entry, but not the game's record, so it
                          // gets another message than a missing store.
                          SqlitePrefsStore s(p.string());
                          s.SetInt("rateUs", 1);
                        },
                        "holds no saved game"},
        NothingToExport{"DamagedStore",
                        [](const fs::path& p) { std::ofstream(p) << std::string(5000, 'z'); },
                        "cannot be exported"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommandsTest, ExportIntoAFolderThatIsNotThereLeavesNoPart) {
  {
    SqlitePrefsStore s(store.string());
    s.SetString("sv4", "{}");
  }
  // The parent folder does not exist, and the export must fail without creating it.
  backup = dir / "missing" / "backup.json";
  EXPECT_EQ(1, Export());
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(SaveCommandsTest, ImportOfAHugeFileIsRefusedUnread) {
  {
    std::ofstream big(backup, std::ios::binary);
    // Five MiB of spaces is no JSON either, so the size message shows that the length is checked
    // before the content.
    big << std::string(5 * 1024 * 1024, ' ');
  }
  EXPECT_EQ(1, SaveCommands::Import(data.string(), backup.string(), out, err));
  EXPECT_NE(err.str().find("larger than a saved game"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace busker
