/*
 * Runs the built program as a child process and judges it from outside, by its exit status, its
 * printed text and the files it leaves. The fixture gives each test an empty scratch folder, and
 * runs that pass its "data" subfolder as --data-dir share one store within a test. Status 0 stands
 * for success, 1 for a refusal or a failed expectation, and 2 for a mistake in the call or in a
 * script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backends/desktop/FileNotifications.h"
#include "platform/LocalClock.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind: `out` mixes standard output and standard error, because Busker joins
// the two streams.
struct Outcome {
  int status;
  std::string out;
};

// The program with these arguments, or with `asIs` false the whole command.
Outcome Busker(const std::string& args, bool asIs = true) {
  // The shell parses this string, so quotes in `args` work as on a terminal: `--data-dir ''`
  // reaches the program as an empty argument. Paths are put in unquoted and must hold no spaces.
  std::string cmd = (asIs ? std::string(BUSKER_RUN) + " " : std::string()) + args + " 2>&1";
  Outcome r{0, {}};
  FILE* p = popen(cmd.c_str(), "r");
  // The loop below reads until fread returns 0 at the end of the output. Draining the pipe before
  // pclose keeps a talkative child from blocking on a full one.
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  // pclose waits for the child and returns a wait status, not the exit code: an exit with 2 comes
  // back as 512 on Linux, and WEXITSTATUS turns it into 2.
  r.status = WEXITSTATUS(pclose(p));
  return r;
}

// A file that cannot be opened gives an empty string, so callers check the exit status or look for
// expected text as well.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class CommandLineTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side apart. Tests in one process reuse the
  // same path, so the folder is cleared before use as well as after.
  CommandLineTest() : dir(fs::temp_directory_path() / ("busker-cli-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~CommandLineTest() override { fs::remove_all(dir); }
  // Only `dir` exists at the start. The data folder below it is left to the program, which lets a
  // test check whether a run created it.
  std::string Data() const { return "--data-dir " + (dir / "data").string(); }
  fs::path dir;
};

TEST_F(CommandLineTest, ExportImportRoundTripAndRefusalLeavesTheSaveAlone) {
  fs::path backup = dir / "backup.json";
  std::ofstream(backup) << R"({"busker-save":1,"entries":[{"key":"rateUs","int":1},{"key":"sv4","string":"{}"}]})";
  ASSERT_EQ(Busker(Data() + " save import " + backup.string()).status, 0);

  fs::path out = dir / "out.json";
  ASSERT_EQ(Busker(Data() + " save export " + out.string()).status, 0);
  // The first export is the reference for the comparison at the end of the test.
  std::string exported = Slurp(out);
  EXPECT_NE(exported.find("\"rateUs\""), std::string::npos);
  EXPECT_NE(exported.find("\"sv4\""), std::string::npos);

  fs::path bad = dir / "bad.json";
  // Without the "busker-save" marker this is valid JSON but no save export.
  std::ofstream(bad) << R"({"entries":[]})";
  Outcome refused = Busker(Data() + " save import " + bad.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("unchanged"), std::string::npos);
  // Exporting again over the same file and comparing the whole text shows that the refused import
  // changed no entry.
  ASSERT_EQ(Busker(Data() + " save export " + out.string()).status, 0);
  EXPECT_EQ(Slurp(out), exported);
}

TEST_F(CommandLineTest, VersionHelpAndUnknownOptions) {
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(Busker("--version").out.rfind("busker ", 0), 0u);
  Outcome help = Busker("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  EXPECT_NE(help.out.find("script"), std::string::npos);
  EXPECT_NE(Busker("--no-such-flag").status, 0);
}

// Each mistake in a call is refused before anything runs: exit code 2 and
// one line that names it and points at --help.
struct UsageCase {
  const char* name;
  const char* args;
  const char* names;  // what the line must mention
};
class UsageErrors : public CommandLineTest, public ::testing::WithParamInterface<UsageCase> {};
TEST_P(UsageErrors, ExitTwoWithOneLine) {
  fs::path script = dir / "one.script";
  // The script is real and valid, so a case that names it fails for its option and not for a
  // missing file.
  std::ofstream(script) << "wait 0.1\n";
  std::string args = GetParam().args;
  // The search starts over after each replacement, so the path put in must not contain SCRIPT in
  // capitals itself.
  for (std::size_t at; (at = args.find("SCRIPT")) != std::string::npos;) args.replace(at, 6, script.string());
  Outcome r = Busker(args);
  EXPECT_EQ(r.status, 2) << r.out;
  // Both streams are counted, so a log line or a printed help page beside the message fails the
  // case too.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_NE(r.out.find(GetParam().names), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
}
// The numbers sit past an edge: 18446744073709551616 is 2 to the 64th, one more than an unsigned
// 64-bit seed can hold, while inf, nan and 1e30 are all readable as floating point and need a
// range check.
INSTANTIATE_TEST_SUITE_P(
    Calls, UsageErrors,
    ::testing::Values(UsageCase{"UnknownOption", "--no-such-flag", "--no-such-flag"},
                      UsageCase{"ScriptWithoutFile", "script", "FILE"},
                      UsageCase{"AfterForever", "--screenshot x.png --after inf", "--after"},
                      UsageCase{"AfterTooLong", "--screenshot x.png --after 1e30", "--after"},
                      UsageCase{"AfterNotANumber", "--screenshot x.png --after nan", "--after"},
                      UsageCase{"AfterNegative", "--screenshot x.png --after -5", "--after"},
                      UsageCase{"SeedPast64Bits", "--seed 18446744073709551616 script SCRIPT", "--seed"},
                      UsageCase{"SeedNegative", "script SCRIPT --seed -1", "--seed"},
                      UsageCase{"EmptyDataDir", "--data-dir '' script SCRIPT", "--data-dir"}),
    [](const ::testing::TestParamInfo<UsageCase>& i) { return std::string(i.param.name); });

TEST_F(CommandLineTest, OptionsStandBeforeOrAfterTheCommand) {
  fs::path script = dir / "one.script";
  std::ofstream(script) << "record coins\n";
  // Both orders use the same data folder, so the second run meets the store the first one left and
  // must still report 80 coins.
  for (const std::string& args : {Data() + " --seed 7 script " + script.string(),
                                  "script " + script.string() + " " + Data() + " --seed 7"}) {
    Outcome r = Busker(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("\"coins\":80"), std::string::npos) << args;
  }
  EXPECT_TRUE(fs::exists(dir / "data" / "save.db"));  // the given folder, not a temporary one
  fs::path out = dir / "out.json";
  EXPECT_EQ(Busker("save export " + out.string() + " " + Data()).status, 0);
  EXPECT_NE(Slurp(out).find("\"sv4\""), std::string::npos);
}

TEST_F(CommandLineTest, WithoutADisplayTheWindowSaysSoAndFails) {
  // `asIs` is false because env has to stand before the program: it removes the display variables
  // from the child's environment only.
  Outcome r = Busker("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(BUSKER_RUN) +
                     " " + Data(), false);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("no display could be opened"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir / "data"));  // nothing started
}

TEST_F(CommandLineTest, ScriptErrorsNameTheLine) {
  fs::path script = dir / "bad.script";
  std::ofstream(script) << "wait 1\nfly away\n";
  Outcome r = Busker(Data() + " script " + script.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("line 2: unknown command \"fly\""), std::string::npos);
}

// A story's verdict is the program's exit code: what the test runner sees.
TEST_F(CommandLineTest, AFailedExpectationExitsWithOne) {
  fs::path story = dir / "story.txt";
  std::ofstream(story) << "frames 1\nexpect record coins == 80\nexpect text CoinText == 81\n";
  Outcome r = Busker(Data() + " script " + story.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("line 3: expected text CoinText == \"81\", got \"80\""), std::string::npos) << r.out;
}

TEST_F(CommandLineTest, NotificationsListsTheScheduleTheGameLeftInTheDataFolder) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  std::int64_t at = 0;
  ASSERT_TRUE(busker::LocalClock::Parse("2026-01-06T10:00:00", at));
  {
    // The plugin lives only in this block, so it is gone before the program opens the same folder.
    busker::FileNotifications plugin(data.string());
    busker::Notifications::Scheduled n;
    n.id = 1;
    n.title = "busker";
    n.text = "Come back to improve your Tramp";
    n.channel = "default";
    n.icon = "app_icon";
    n.fireAt = at;
    n.repeatSeconds = 86400;
    plugin.Schedule(n);
  }
  Outcome r = Busker(Data() + " notifications");
  ASSERT_EQ(r.status, 0) << r.out;
  // The last argument turns off exceptions: unreadable output gives a discarded value, and the
  // next check fails with the output printed.
  auto list = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_TRUE(list.is_array()) << r.out;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["id"], 1);
  EXPECT_EQ(list[0]["text"], "Come back to improve your Tramp");
  EXPECT_EQ(list[0]["channel"], "default");
  EXPECT_EQ(list[0]["firstAt"], "2026-01-06T10:00:00");
  // The schedule is set in seconds and listed in milliseconds: 86400 times 1000.
  EXPECT_EQ(list[0]["repeatMs"], 86400000);

  // This folder was never created; having no schedule is an empty list and a success, not an
  // error.
  Outcome none = Busker("--data-dir " + (dir / "nothing").string() + " notifications");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "[]\n");
}

}  // namespace
