#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/SimCommand.h"
#include "backends/gl/PngFile.h"
#include "sim/SimChart.h"

namespace busker::test {
namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Close to the colour, allowing for blending and rounding.
bool Near(const std::uint8_t* px, glm::vec4 c) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(px[i] - static_cast<int>(c[i] * 255)) > 12) return false;
  return true;
}

// Rows of the picture count from the top; the chart's areas from the bottom.
int Count(const PngFile::Image& img, const SimChart::Area& a, glm::vec4 c) {
  int n = 0;
  for (int y = static_cast<int>(a.min.y) + 1; y < static_cast<int>(a.max.y); ++y)
    for (int x = static_cast<int>(a.min.x) + 1; x < static_cast<int>(a.max.x); ++x)
      n += Near(img.at(x, img.height - 1 - y), c);
  return n;
}

// Two hours, the level climbing by one every so many minutes (street 2
// opens at level 5), the wallet rising the whole time.
SimRun Climb(const std::string& name, int levelEvery, int coinsPerMinute) {
  SimRun r;
  r.strategy = name;
  for (int m = 1; m <= 120; ++m)
    r.minutes.push_back({m, 1 + m / levelEvery, 1, m * coinsPerMinute, coinsPerMinute, ""});
  return r;
}

class SimChartPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    path = (std::filesystem::temp_directory_path() / ("busker-chart-" + std::to_string(::getpid()) + ".png")).string();
  }
  void TearDown() override { std::filesystem::remove(path); }
  std::string path;
};

TEST_F(SimChartPicture, DrawsEachRunsCurvesAndItsStreetLines) {
  const std::vector<SimRun> runs{Climb("value", 10, 1000), Climb("idle", 40, 400)};
  ASSERT_TRUE(SimCommand::DrawChart(runs, "test", path));
  PngFile::Image img;
  ASSERT_TRUE(PngFile::Read(path, img));
  ASSERT_EQ(img.width, static_cast<int>(SimChart::kSize.x));
  ASSERT_EQ(img.height, static_cast<int>(SimChart::kSize.y));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const glm::vec4 c = SimChart::Colour(i);
    EXPECT_GT(Count(img, SimChart::kLevelArea, c), 500) << runs[i].strategy << "'s level";
    EXPECT_GT(Count(img, SimChart::kCoinsArea, c), 500) << runs[i].strategy << "'s coins";
  }
  // The first run's level curve: at one hour it stands at level 7 of a grid up to 16.
  const SimChart::Area& a = SimChart::kLevelArea;
  const int x = static_cast<int>(a.min.x + (a.max.x - a.min.x) / 2);
  const int y = static_cast<int>(a.min.y + (a.max.y - a.min.y) * 7 / 16.0f);
  bool onCurve = false;
  for (int dy = -3; dy <= 3; ++dy) onCurve = onCurve || Near(img.at(x + 1, img.height - 1 - (y + dy)), SimChart::Colour(0));
  EXPECT_TRUE(onCurve);
  // Street 2 opens at 40 minutes for the first run and at 160 for the
  // second, past the chart's end: one line, in the first run's colour.
  const int mark = static_cast<int>(a.min.x + (a.max.x - a.min.x) * 40 / 120.0f);
  int lines = 0;
  for (int px = mark - 3; px <= mark + 3; ++px) {
    const std::uint8_t* p = img.at(px, img.height - 1 - static_cast<int>(SimChart::kCoinsArea.max.y + 30));
    lines += p[0] > 100 && p[0] > p[2] + 40;
  }
  EXPECT_GE(lines, 1);
}

}  // namespace
}  // namespace busker::test
