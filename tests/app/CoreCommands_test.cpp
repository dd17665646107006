/*
 * Feeds single `expect record` lines to a ScenarioRunner around a launched game and checks the
 * return code and the exact message. Code 0 means the comparison held, 1 that it was false, and 2
 * that the line could not be judged. The lines only read the record, so all cases share one
 * launch, and quitting comes last.
 */
#include "app/CoreCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "support/RecordHost.h"

namespace busker {
namespace {

// `expect record` against the real game, started from a record past the
// guided steps with one skill and 5000 coins.
TEST(ExpectRecord, ReadsFieldsAndListEntriesAndSaysWhatItFound) {
  Save start = NewSave();
  start.tutorial = 10;
  start.indTutorial = true;
  start.skills[2] = 3;
  start.coins = 5000;
  GameHost host(test::FromRecord(start));
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  AddCoreCommands(runner);
  struct Case {
    const char* line;
    int rc;
    const char* message;
  };
  // The twenty-digit index does not fit 64 bits, yet it is reported as out of range with its
  // digits as written, not wrapped to a valid entry.
  const Case cases[] = {
      {"expect record coins == 5000", 0, ""},
      {"expect record skills[2] >= 3", 0, ""},
      {"expect record indTutorial == true", 0, ""},
      {"expect record skills[2] < 3", 1, "line 1: expected record skills[2] < 3, got 3\n"},
      {"expect record coins != 5000", 1, "line 1: expected record coins != 5000, got 5000\n"},
      {"expect record skills[11] == 0", 2, "line 1: skills has 11 entries, no skills[11]\n"},
      {"expect record skills[99999999999999999999] == 0", 2,
       "line 1: skills has 11 entries, no skills[99999999999999999999]\n"},
      {"expect record coins[0] == 0", 2, "line 1: coins is not a list\n"},
      {"expect record skills[x] == 0", 2, "line 1: FIELD is a name or name[INDEX], not skills[x]\n"},
      {"expect record wallet == 0", 2, "line 1: the record has no field wallet\n"},
      {"expect record coins > lots", 2, "line 1: record coins is 5000: it cannot be compared with \"lots\" by >\n"},
  };
  for (const Case& c : cases) {
    // The stream gathers text across runs, so it is emptied before each exact comparison.
    err.str("");
    EXPECT_EQ(runner.RunText(c.line), c.rc) << c.line;
    EXPECT_EQ(err.str(), c.message) << c.line;
  }
  host.Quit();
  err.str("");
  EXPECT_EQ(runner.RunText("expect record coins == 5000"), 2);
  EXPECT_EQ(err.str(), "line 1: the game has quit; use relaunch first\n");
}

}  // namespace
}  // namespace busker
