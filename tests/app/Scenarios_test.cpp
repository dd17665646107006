// Runs every whole-game story in tests/scenarios through the real binary:
// NAME.script is played headless and its output must equal NAME.expected.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Scripts() {
  std::vector<std::string> names;
  fs::path dir = fs::path(BUSKER_SOURCE_DIR) / "tests" / "scenarios";
  if (fs::exists(dir))
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, OutputMatches) {
  fs::path dir = fs::path(BUSKER_SOURCE_DIR) / "tests" / "scenarios";
  // The ad settings of the stories: values of the right form for the simulated network.
  const fs::path settings = dir / "settings.json";
  std::string cmd = std::string(BUSKER_BINARY) +
                    (fs::exists(settings) ? " --settings " + settings.string() : std::string()) + " script " +
                    (dir / (GetParam() + ".script")).string() + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int status = pclose(p);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, ReadFile(dir / (GetParam() + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Stories, Scenario, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
