#include "backends/sdl/SdlAssets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "backends/TempFolder.h"
#include "backends/gl/TextCache.h"
#include "platform/Context.h"

namespace busker {
namespace {

std::string Text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The build puts the font and its licence beside the test programs, as
// beside the game.
TEST(SdlAssets, TheBuildShipsTheFontWithItsLicence) {
  SdlAssets assets;
  std::vector<std::uint8_t> bytes;
  for (const char* font : {TextCache::kRegularFont, TextCache::kBoldFont}) {
    ASSERT_TRUE(assets.Read(font, bytes)) << font;
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(Text({bytes.begin(), bytes.begin() + 4}), std::string("\0\1\0\0", 4)) << font << " is no TrueType font";
  }
  ASSERT_TRUE(assets.Read("fonts/LICENSE-DejaVu.txt", bytes));
  EXPECT_NE(Text(bytes).find("Bitstream Vera"), std::string::npos);
}

struct Layout {
  const char* name;
  bool inBuildTree, installed;
  const char* expect;  // what is read, "" for nothing
};

class AssetLayout : public ::testing::TestWithParam<Layout> {};

// A program in bin/ reads assets/ beside it first, then the installed
// share/busker/ beside bin/.
TEST_P(AssetLayout, FindsTheFileWhereTheGameShipsIt) {
  TempFolder root;
  auto put = [&](const std::filesystem::path& dir, const std::string& text) {
    std::filesystem::create_directories(dir / "fonts");
    std::ofstream(dir / "fonts" / "f.ttf", std::ios::binary) << text;
  };
  std::filesystem::create_directories(root / "bin");
  if (GetParam().inBuildTree) put(root / "bin" / "assets", "build tree");
  if (GetParam().installed) put(root / "share" / "busker", "installed");
  SdlAssets assets(SdlAssets::RootsBeside((root / "bin").string() + "/"));
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(assets.Read("fonts/f.ttf", bytes), *GetParam().expect != 0);
  EXPECT_EQ(Text(bytes), GetParam().expect);
  // Located for streaming from the same place as read whole.
  const std::string where = assets.Locate("fonts/f.ttf");
  if (*GetParam().expect == 0) {
    EXPECT_EQ(where, "");
  } else {
    std::ifstream in(where, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().expect) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetLayout,
                         ::testing::Values(Layout{"BuildTree", true, false, "build tree"},
                                           Layout{"Installed", false, true, "installed"},
                                           Layout{"BuildTreeFirst", true, true, "build tree"},
                                           Layout{"Neither", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class NoFiles : public AssetFiles {
 public:
  bool Read(const std::string&, std::vector<std::uint8_t>& bytes) const override {
    bytes.clear();
    return false;
  }
};

// Without the shipped font the labels stay blank, with one line in the log,
// though the system has DejaVu in its own folders: those are never read.
TEST(SdlAssets, LabelsNeedTheShippedFont) {
  Context ctx;
  ContextScope scope(ctx);
  ctx.log.SetQuiet(true);
  NoFiles none;
  TextCache text(none);
  EXPECT_EQ(text.Get("80", 40, false, TextCache::Align::Left, 0), nullptr);
  EXPECT_EQ(text.Get("Level 1", 30, true, TextCache::Align::Left, 0), nullptr);
  EXPECT_TRUE(ctx.log.Contains("labels stay blank"));
}

}  // namespace
}  // namespace busker
