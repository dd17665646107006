/*
 * Runs the built busker program through the shell and checks the exit code, printed text and files
 * of its "sim" command. Busker() captures one call in a Result, while the fixture supplies a
 * separate output directory that lasts until the test ends. Between them the tests cover success
 * (0), a chart that could not be drawn (1) and a mistaken command line (2).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "backends/gl/PngFile.h"

namespace busker::test {
namespace {

namespace fs = std::filesystem;

struct Result {
  int rc;
  std::string out, err;
};

Result Busker(const std::string& args, const std::string& env = "") {
  // Calls in one process share this directory, so they must run one after another.
  const fs::path dir = fs::temp_directory_path() / ("busker-simcmd-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cmd = env + " " + BUSKER_BINARY + " " + args + " >" + (dir / "out").string() + " 2>" +
                          (dir / "err").string();
  const int status = std::system(cmd.c_str());
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // system() returns a wait status, not an exit code; -1 stands for a program that did not exit
  // normally. Both outputs must be read before the directory is removed.
  Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out"), read(dir / "err")};
  fs::remove_all(dir);
  return r;
}

class SimCommandLine : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(out); }
  void TearDown() override { fs::remove_all(out); }
  const fs::path out = fs::temp_directory_path() / ("busker-sim-" + std::to_string(::getpid()));
};

TEST_F(SimCommandLine, ComparesStrategiesInParallelIntoOneChart) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run under xvfb-run";
  const Result r = Busker("sim --hours 0.1 --strategy greedy --compare idle --jobs 2 --out " + out.string());
  ASSERT_EQ(r.rc, 0) << r.err;
  // With several runs each gets its own directory, named by strategy and seed; a lone run, as in
  // the next test, writes run.csv straight into the output directory.
  for (const char* run : {"greedy-1", "idle-1"}) {
    EXPECT_TRUE(fs::exists(out / run / "run.csv")) << run;
    EXPECT_TRUE(fs::exists(out / run / "record.json")) << run;
  }
  PngFile::Image img;
  EXPECT_TRUE(PngFile::Read((out / "run.png").string(), img));
  EXPECT_NE(r.out.find("greedy, seed 1: 0.10 h played"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("idle, seed 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  street 2: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("final record: {\"skills\":["), std::string::npos) << r.out;
}

TEST_F(SimCommandLine, WithoutAGlContextSaysSoAndStillWritesTheTable) {
  // Removing both display variables and forcing SDL to x11 makes the drawing fail even on a
  // machine with a screen.
  const Result r = Busker("sim --hours 0.02 --strategy tapper --out " + out.string(),
                       "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("could not draw the chart"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(out / "run.csv"));
  EXPECT_FALSE(fs::exists(out / "run.png"));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct Mistake {
  const char* name;
  const char* args;
};

class SimMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(SimMistake, ExitsWithTwoAndNamesIt) {
  const Result r = Busker(std::string("sim ") + GetParam().args + " --out /nonexistent/never");
  EXPECT_EQ(r.rc, 2) << r.err;
  EXPECT_NE(r.err.find("see busker --help"), std::string::npos) << r.err;
}

// "idle,lazy" puts the unknown name second, so checking just the first entry of the list would not
// pass. The hours are tried on both sides of the accepted range, with 0 and 9000.
INSTANTIATE_TEST_SUITE_P(Sim, SimMistake,
                         ::testing::Values(Mistake{"NoStrategy", "--hours 1"},
                                           Mistake{"UnknownStrategy", "--strategy lazy"},
                                           Mistake{"UnknownInTheComparison", "--strategy value --compare idle,lazy"},
                                           Mistake{"NoHours", "--strategy value --hours 0"},
                                           Mistake{"TooManyHours", "--strategy value --hours 9000"},
                                           Mistake{"ZeroSeeds", "--strategy value --seeds 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker::test
