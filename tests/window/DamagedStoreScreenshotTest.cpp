#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A screenshot run meets a damaged store: it says so on stderr and in the log
// and still takes its picture and ends, with no message box to wait on.
TEST(DamagedStoreScreenshot, RunEndsAndSaysWhy) {
  fs::path dir = fs::temp_directory_path() / ("busker-shot-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "save.db") << std::string(4096, 'x');
  fs::path png = dir / "shot.png";
  std::string cmd = "timeout 120 " + std::string(BUSKER_BINARY) + " --data-dir " + dir.string() +
                    " --screenshot " + png.string() + " --after 0.2 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int status = WEXITSTATUS(pclose(p));
  EXPECT_EQ(status, 0) << out;  // timeout's 124 when it waited on a box
  EXPECT_TRUE(fs::exists(png));
  EXPECT_NE(out.find("could not be read"), std::string::npos) << out;
  std::ifstream log(dir / "busker.log");
  std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logText.find("could not be read"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
