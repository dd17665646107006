#include "backends/desktop/InstallLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace busker {
namespace {

namespace fs = std::filesystem;

// A prefix holding some of bin/, bin/<file>, lib/busker/<file> and
// share/busker/<file>, and where the program's own files are found in it.
struct LayoutCase {
  const char* name;
  std::vector<const char*> files;  // relative to the prefix
  const char* module;              // where ModuleFile points, relative to the prefix
  const char* data;                // where DataFolder points
};

class InstallLayoutCases : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    prefix_ = fs::path(::testing::TempDir()) / ("layout-" + std::string(GetParam().name));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "bin");
    for (const char* f : GetParam().files) {
      fs::create_directories((prefix_ / f).parent_path());
      std::ofstream(prefix_ / f) << "x";
    }
  }
  void TearDown() override { fs::remove_all(prefix_); }
  fs::path prefix_;
};

TEST_P(InstallLayoutCases, FindsTheProgramsOwnFiles) {
  const LayoutCase& c = GetParam();
  const std::string bin = (prefix_ / "bin").string();
  EXPECT_EQ(fs::path(InstallLayout::ModuleFile(bin, "mod.so")), prefix_ / c.module);
  EXPECT_EQ(fs::path(InstallLayout::DataFolder(bin, "settings.json")), prefix_ / c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InstallLayoutCases,
    ::testing::Values(
        LayoutCase{"BuildFolder", {"bin/mod.so", "bin/settings.json"}, "bin/mod.so", "bin"},
        LayoutCase{"Installed", {"lib/busker/mod.so", "share/busker/settings.json"}, "lib/busker/mod.so",
                   "share/busker"},
        // A build folder that happens to sit in a prefix keeps its own files.
        LayoutCase{"BesideWins",
                   {"bin/mod.so", "bin/settings.json", "lib/busker/mod.so", "share/busker/settings.json"},
                   "bin/mod.so", "bin"},
        LayoutCase{"Nowhere", {}, "bin/mod.so", "bin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallLayout, AnUnknownProgramFolderFindsNothing) {
  EXPECT_EQ(InstallLayout::ModuleFile("", "mod.so"), "");
}

}  // namespace
}  // namespace busker
