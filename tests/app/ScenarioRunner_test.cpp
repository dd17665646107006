/*
 * Runs scripts against a small game made for the purpose and checks return codes, printed output
 * and exact error text. GameHost launches a counter scene on in-memory services; ScenarioRunner
 * drives it line by line, writing results to `out` and errors to `err`. Code 0 means the script
 * ran through, 1 that an expectation or a wait failed, and 2 that a line could not be carried out.
 * Later groups put scripts in files to check calls between them and loading a save.
 */
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/EventCommands.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Label.h"
#include "platform/LocalClock.h"
#include "platform/PrefsStore.h"
#include "support/CaseName.h"

namespace busker {
namespace {

// A counter scene: a label showing presses, a hidden button, a launch count in
// the store, a tappable box in front of the camera that counts world taps, and
// a label with the whole seconds played.
struct Counter : Component {
  Weak<Label> label, seconds;
  int presses = 0, taps = 0;
  void Awake() override {
    auto& p = *Ctx().services.prefs;
    // Counts once per launch, as the scene is built anew each time, so the stored number tells a
    // relaunch from a game that kept running.
    p.SetInt("launches", p.GetInt("launches", 0) + 1);
    Show();
  }
  // The text is presses/taps: one press and two taps read "1/2".
  void Show() { label->text = std::to_string(presses) + "/" + std::to_string(taps); }
  void Update() override {
    // Any pointer press counts, wherever it lands, so `tap Box` and `tap-screen` both add one,
    // while `press` does not.
    if (Ctx().input.GetPointerDown()) {
      ++taps;
      Show();
    }
    // Summed frame times can end just below a whole second, and the cast cuts off the fraction:
    // 0.9999999 would show 0. The small addition makes it 1.
    seconds->text = std::to_string(static_cast<int>(Ctx().time.time + 1e-6));
  }
};

void BuildCounterScene(Context& ctx) {
  // The builder is registered here and runs at launch and again at a relaunch, so every launch
  // starts with new objects and zero counts.
  ctx.scene->RegisterScene(0, [](Scene& s) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* box = s.CreateObject("Box");
    // Five units along z from the origin, in view of the camera, which keeps its default place.
    box->transform.localPosition = {0, 0, 5};
    box->AddComponent<Collider>();
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* text = s.CreateObject("CountText", canvas);
    text->MakeRect();
    auto* label = text->AddComponent<Label>();
    auto* counter = s.CreateObject("Counter")->AddComponent<Counter>();
    // Show writes through this label and is called from Awake, so it has to be set before the
    // counter awakes.
    counter->label = label;
    GameObject* secs = s.CreateObject("SecondsText", canvas);
    secs->MakeRect();
    counter->seconds = secs->AddComponent<Label>();
    // Both buttons share one listener on the same counter, so a press that wrongly reached the
    // hidden one would show in the count.
    for (const char* name : {"Count", "Hidden"}) {
      GameObject* b = s.CreateObject(name, canvas);
      b->MakeRect().anchoredPosition = {0, -300};
      b->AddComponent<Button>()->AddListener([counter] {
        ++counter->presses;
        counter->Show();
      });
    }
    // Hidden last, after the loop has created it and added its listener.
    s.Find("Hidden")->SetActive(false);
  });
}

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  ScenarioRunnerTest() {
    HostOptions o;
    o.quietLog = true;
    o.logToFile = false;
    // With services in memory and no log file, tests share no state on disk.
    o.installServices = HeadlessServices::InstallInMemory;
    o.registerContent = BuildCounterScene;
    host = std::make_unique<GameHost>(o);
    // The game is launched before the runner is made, so scripts can begin with a command that
    // needs a running game.
    host->Launch();
    runner = std::make_unique<ScenarioRunner>(*host, out, err);
  }
  // The runner works on the streams and the host, so both are declared before it and outlive it:
  // members are destroyed in reverse order.
  std::ostringstream out, err;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(ScenarioRunnerTest, PressesTapsAndReadsLabels) {
  // One press counts, the hidden button adds nothing and the two taps add two, hence 1/2. Canvas/0
  // names a child by index: the first one, CountText.
  int rc = runner->RunText(
      "# presses and taps\n"
      "press Count\n"
      "press Hidden   # hidden: nothing happens\n"
      "tap Box\n"
      "tap-screen 10 10\n"
      "text CountText\n"
      "active Hidden\n"
      "active Canvas/0\n");
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_EQ(out.str(), "1/2\nfalse\ntrue\n");
}

TEST_F(ScenarioRunnerTest, WaitMovesTheLocalClockAndRelaunchKeepsTheStore) {
  // The first launch stores 1 and the relaunch makes it 2, which shows that the store survived the
  // quit.
  int rc = runner->RunText(
      "clock set 2026-03-01T09:00:00\n"
      "wait 90\n"
      "quit\n"
      "relaunch\n"
      "prefs\n");
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_EQ(out.str(), "{\"launches\":2}\n");
  // 09:00:00 plus the 90 seconds waited. Quitting and relaunching must not move the clock or set
  // it back.
  std::int64_t expected;
  LocalClock::Parse("2026-03-01T09:01:30", expected);
  EXPECT_EQ(host->services().clock->Now(), expected);
  EXPECT_EQ(host->launches(), 2);
}

TEST_F(ScenarioRunnerTest, AFolderIsNoScript) {
  // Opening a folder as a file can succeed on some systems, so it needs its own message rather
  // than passing as an empty script.
  const std::string folder = ::testing::TempDir();
  EXPECT_EQ(runner->RunFile(folder), 2);
  EXPECT_NE(err.str().find("it is a folder"), std::string::npos) << err.str();
}

// The super citizen's wait is read as every other time limit.
TEST_F(ScenarioRunnerTest, TheSuperCitizensWaitIsAPlainNumberWithinADay) {
  // `tap-super` is not one of the runner's own commands; it has to be added before a script can
  // use it.
  AddEventCommands(*runner);
  // One has text after the number, the other is a good number far above a day's 86400 seconds.
  for (const char* line : {"tap-super 5s\n", "tap-super 1e9\n"}) {
    err.str("");
    EXPECT_EQ(runner->RunText(line), 2) << line;
    EXPECT_NE(err.str().find("tap-super SECONDS must be a decimal number from 0 to 86400"), std::string::npos)
        << err.str();
  }
}

// A store restored from a backup, or a script saved in another encoding, may
// hold bytes that are not UTF-8: they are shown, never the end of the run.
TEST_F(ScenarioRunnerTest, TextThatIsNotUtf8IsShownNotFatal) {
  // A lone E9 byte is an accented e in Latin-1 but an unfinished sequence in UTF-8. It is shown as
  // EF BF BD, the replacement character U+FFFD.
  host->services().prefs->SetString("name", "caf\xE9");
  EXPECT_EQ(runner->RunText("prefs\n"), 0) << err.str();
  EXPECT_NE(out.str().find("\"name\":\"caf\xEF\xBF\xBD\""), std::string::npos) << out.str();
  // The bad byte stands in the script this time. The line can still be compared, so it fails as an
  // expectation with 1, not as a faulty line.
  EXPECT_EQ(runner->RunText("expect text CountText == \"caf\xE9\"\n"), 1);
  EXPECT_NE(err.str().find("expected text CountText == \"caf\xEF\xBF\xBD\""), std::string::npos) << err.str();
}

// A bounded run plays its frames to the last one and refuses the next: the
// script stops there as one that cannot run, and the game is not left
// waiting out the day it asked for.
TEST_F(ScenarioRunnerTest, ABoundedRunStopsAtItsLastFrame) {
  runner->LimitFrames(60);
  // At 60 frames a second, 30 frames and half a second use up exactly 60, so the limit itself is
  // still allowed and the label shows 1.
  EXPECT_EQ(runner->RunText("frames 30\nwait 0.5\ntext SecondsText\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "1\n");
  // The limit spans the runner's whole life, not one script: no frame is left, so the first line
  // is refused and the game is stopped.
  EXPECT_EQ(runner->RunText("wait 86400\ntext SecondsText\n"), 2);
  EXPECT_NE(err.str().find("line 1: the run has spent its 60 frames"), std::string::npos) << err.str();
  EXPECT_FALSE(host->running());
}

// The clock's last second can be reached, and a day's wait is still a wait.
TEST_F(ScenarioRunnerTest, NumbersAtTheirBoundsAreAccepted) {
  // One second after 23:59:58 is the last second allowed. Zero lengths, a missing leading zero and
  // an exponent are valid too: 1e1 waits ten seconds.
  EXPECT_EQ(runner->RunText("clock set 2199-12-31T23:59:58\nclock advance 1\nclock set 1970-01-01T00:00:00\n"
                            "frames 0\nwait 0\nwait .5\nwait 1e1\n"),
            0)
      << err.str();
}

struct BadLine {
  const char* script;
  const char* message;
};

class ScenarioRunnerErrors : public ScenarioRunnerTest, public ::testing::WithParamInterface<BadLine> {};

// The whole error text is compared, so a second message or a changed word fails the case.
TEST_P(ScenarioRunnerErrors, StopWithLineNumberAndExitTwo) {
  EXPECT_EQ(runner->RunText(GetParam().script), 2);
  EXPECT_EQ(err.str(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioRunnerErrors,
    ::testing::Values(BadLine{"wait 1\ndance\n", "line 2: unknown command \"dance\"\n"},
                      BadLine{"wait soon\n", "line 1: wait SECONDS must be a decimal number from 0 to 86400, not \"soon\"\n"},
                      BadLine{"wait 1e30\n", "line 1: wait SECONDS must be a decimal number from 0 to 86400, not \"1e30\"\n"},
                      BadLine{"wait 1e7\n", "line 1: wait SECONDS must be a decimal number from 0 to 86400, not \"1e7\"\n"},
                      BadLine{"wait 0x10\n", "line 1: wait SECONDS must be a decimal number from 0 to 86400, not \"0x10\"\n"},
                      BadLine{"wait inf\n", "line 1: wait SECONDS must be a decimal number from 0 to 86400, not \"inf\"\n"},
                      BadLine{"wait -0.5\n", "line 1: wait SECONDS must be a decimal number from 0 to 86400, not \"-0.5\"\n"},
                      BadLine{"frames 1e19\n", "line 1: frames N must be a whole number from 0 to 5184000, not \"1e19\"\n"},
                      BadLine{"frames 99999999999999999999999\n",
                              "line 1: frames N must be a whole number from 0 to 5184000, not \"99999999999999999999999\"\n"},
                      BadLine{"active Count/999999999999999999999\n", "line 1: no object named Count/999999999999999999999\n"},
                      BadLine{"tap-screen 1e400 5\n",
                              "line 1: tap-screen X must be a decimal number from -100000 to 100000, not \"1e400\"\n"},
                      BadLine{"clock set 9999-01-01T00:00:00\n",
                              "line 1: clock set needs a date YYYY-MM-DDTHH:MM:SS from 1970-01-01T00:00:00 to 2199-12-31T23:59:59\n"},
                      BadLine{"clock set 1677-09-21T00:12:44\n",
                              "line 1: clock set needs a date YYYY-MM-DDTHH:MM:SS from 1970-01-01T00:00:00 to 2199-12-31T23:59:59\n"},
                      BadLine{"clock advance 7505654400\n",
                              "line 1: clock advance 7505654400 would leave the clock's range, 1970-01-01T00:00:00 to 2199-12-31T23:59:59\n"},
                      BadLine{"\n\npress Nothing\n", "line 3: no object named Nothing\n"},
                      BadLine{"text Count\n", "line 1: Count has no label\n"},
                      BadLine{"clock set 2026-02-30T10:00:00\n",
                              "line 1: clock set needs a date YYYY-MM-DDTHH:MM:SS from 1970-01-01T00:00:00 to 2199-12-31T23:59:59\n"},
                      BadLine{"quit\nwait 1\n", "line 2: the game has quit; use relaunch first\n"},
                      BadLine{"net maybe\n", "line 1: usage: net on|off\n"},
                      BadLine{"text \"CountText\n", "line 1: a quote is not closed\n"}), ::busker::test::CaseName{});

// Expectations and waits: a failed one stops the script with exit code 1 and
// says what was wanted and what the game showed; a line that cannot be
// compared at all is the script's fault (2).
struct StoryLine {
  const char* name;
  const char* script;
  int rc;
  const char* message;
};

class ScenarioRunnerStories : public ScenarioRunnerTest, public ::testing::WithParamInterface<StoryLine> {};

// A story that holds must leave the error stream empty, so a warning beside code 0 fails as well.
TEST_P(ScenarioRunnerStories, HoldOrSayWhy) {
  EXPECT_EQ(runner->RunText(GetParam().script), GetParam().rc) << err.str();
  EXPECT_EQ(err.str(), GetParam().message);
}

// Who is at fault decides the code. For `>`, a label reading "0/0" is what the game showed and
// gives 1, while the word "soon" in the script can never be ordered and gives 2. In `wait-for text
// SecondsText 9 1` the last number is the time limit, so after one second the label shows 1 and
// the wait gives up.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioRunnerStories,
    ::testing::Values(
        StoryLine{"TextAfterAPress", "press Count\nexpect text CountText == 1/0\nexpect text CountText != \"0/0\"\n", 0, ""},
        StoryLine{"TextDiffers", "expect text CountText != 0/0\n", 1,
                  "line 1: expected text CountText != \"0/0\", got \"0/0\"\n"},
        StoryLine{"TextOrderedByNumber", "wait 2\nexpect text SecondsText >= 2\nexpect text SecondsText < 2\n", 1,
                  "line 3: expected text SecondsText < 2, got \"2\"\n"},
        StoryLine{"TextThatIsNoNumberFailsAnOrder", "expect text CountText > 0\n", 1,
                  "line 1: expected text CountText > 0, got \"0/0\"\n"},
        StoryLine{"OrderNeedsANumber", "expect text SecondsText > soon\n", 2,
                  "line 1: > needs a number, not \"soon\"\n"},
        StoryLine{"UnknownOperator", "expect text CountText =< 1\n", 2,
                  "line 1: \"=<\" is not one of == != < <= > >=\n"},
        StoryLine{"Active", "expect active Hidden false\nexpect active Canvas/0 false\n", 1,
                  "line 2: expected active Canvas/0 false, got true\n"},
        StoryLine{"ActiveNeedsTrueOrFalse", "expect active Hidden maybe\n", 2,
                  "line 1: usage: expect active PATH true|false\n"},
        StoryLine{"UnknownExpectation", "expect sound click\n", 2,
                  "line 1: usage: expect record FIELD OP VALUE | expect text PATH OP VALUE | expect active PATH "
                  "true|false\n"},
        StoryLine{"WaitForWhatIsOnScreen", "wait-for Box\nwait-for Count\nwait-for Hidden 0.5\n", 1,
                  "line 3: expected Hidden on screen within 0.5 s, got nothing there\n"},
        StoryLine{"WaitForText", "wait-for text SecondsText 3\nexpect text SecondsText == 3\n", 0, ""},
        StoryLine{"WaitForTextGivesUp", "wait-for text SecondsText 9 1\n", 1,
                  "line 1: expected text SecondsText \"9\" within 1 s, got \"1\"\n"},
        StoryLine{"WaitForNeedsSeconds", "wait-for Box soon\n", 2,
                  "line 1: wait-for SECONDS must be a decimal number from 0 to 86400, not \"soon\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioRunnerTest, WaitForStopsAtTheFrameItHolds) {
  // Before its first frame the box has not started: it is not in the street yet.
  ASSERT_EQ(runner->RunText("wait-for Box\n"), 0) << err.str();
  // The wait had to play exactly one frame: it looks again after each frame and goes no further
  // than needed.
  EXPECT_EQ(host->ctx().time.frameCount, 1);
  ASSERT_EQ(runner->RunText("wait-for text SecondsText 3\n"), 0) << err.str();
  // The tolerance is one and a half frames, 0.025 seconds, enough for rounding and for the frame
  // in which the label changes.
  EXPECT_NEAR(host->ctx().time.time, 3.0, 1.5 / 60);
  ASSERT_EQ(runner->RunText("wait-for Box\n"), 0) << err.str();  // already in view: no frame passes
  EXPECT_NEAR(host->ctx().time.time, 3.0, 1.5 / 60);
}

// Scripts in a folder of their own, named from the script that names them.
class ScenarioRunnerFiles : public ScenarioRunnerTest {
 protected:
  ScenarioRunnerFiles() {
    // The test's name is added to the process id, so tests do not meet each other's scripts.
    dir = std::filesystem::temp_directory_path() /
          ("busker_runner_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "steps");
  }
  ~ScenarioRunnerFiles() override { std::filesystem::remove_all(dir); }
  // Returns the full path for RunFile. `name` may begin with "steps/", since the constructor has
  // made that folder.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::filesystem::path dir;
};

TEST_F(ScenarioRunnerFiles, CallRunsASequenceFromTheCallersFolder) {
  // once.txt lies beside twice.txt, not beside the story, so the call works only if names are
  // resolved from the calling script's folder. One press here and one there make 2/0.
  Write("steps/twice.txt", "press Count\ncall once.txt\n");
  Write("steps/once.txt", "press Count\n");
  std::string story = Write("story.txt", "call steps/twice.txt\nexpect text CountText == 2/0\n");
  EXPECT_EQ(runner->RunFile(story), 0) << err.str();
}

TEST_F(ScenarioRunnerFiles, AFailureInsideACallNamesBothLines) {
  Write("steps/check.txt", "press Count\nexpect text CountText == 5/0\n");
  // The story's press and the one in the called script give 2/0. The failure stops both scripts
  // with code 1, and the message lists the outer line first.
  std::string story = Write("story.txt", "press Count\ncall steps/check.txt\npress Count\n");
  EXPECT_EQ(runner->RunFile(story), 1);
  EXPECT_EQ(err.str(), "line 2: steps/check.txt line 2: expected text CountText == \"5/0\", got \"2/0\"\n");
}

TEST_F(ScenarioRunnerFiles, AScriptMayNotCallItself) {
  // The story is reached again by another spelling, ../story.txt, so a running script must be
  // recognised by the file it is and not by the name used.
  Write("steps/back.txt", "call ../story.txt\n");
  std::string story = Write("story.txt", "call steps/back.txt\n");
  EXPECT_EQ(runner->RunFile(story), 2);
  EXPECT_EQ(err.str(), "line 1: steps/back.txt line 1: ../story.txt is already running: a script may not call itself\n");
  err.str("");
  // missing.txt itself exists; the file it calls does not.
  EXPECT_EQ(runner->RunFile(Write("missing.txt", "call nowhere.txt\n")), 2);
  EXPECT_EQ(err.str(), "line 1: cannot read nowhere.txt\n");
}

TEST_F(ScenarioRunnerFiles, LoadStartsAgainFromTheExport) {
  // The import puts 5 in the store, then the new launch adds one in Awake, which gives 6. The game
  // must therefore restart after the store is replaced, not before.
  Write("steps/save.json", R"({"busker-save":1,"entries":[{"key":"launches","int":5},{"key":"x","string":"y"}]})");
  std::string story = Write("story.txt", "wait 1\nload steps/save.json\nprefs\n");
  EXPECT_EQ(runner->RunFile(story), 0) << err.str();
  EXPECT_EQ(out.str(), "{\"launches\":6,\"x\":\"y\"}\n");  // the new launch counted itself
  EXPECT_EQ(host->launches(), 2);
}

TEST_F(ScenarioRunnerFiles, ABadExportLeavesTheGameAsItWas) {
  // The marker is missing, so the document is refused although its entry is well formed.
  Write("bad.json", R"({"entries":[{"key":"launches","int":5}]})");
  std::string story = Write("story.txt", "press Count\nload bad.json\n");
  EXPECT_EQ(runner->RunFile(story), 2);
  // Only the start is compared: the line and the file name come first, and the reason follows.
  EXPECT_EQ(err.str().rfind("line 2: bad.json: ", 0), 0u) << err.str();
  EXPECT_EQ(host->launches(), 1);
  EXPECT_EQ(host->services().prefs->GetInt("launches", 0), 1);
  // The press made before the failed load is still counted, so the scene was not rebuilt and the
  // runner can still take new lines.
  EXPECT_EQ(runner->RunText("expect text CountText == 1/0\n"), 0) << err.str();
}

}  // namespace
}  // namespace busker
