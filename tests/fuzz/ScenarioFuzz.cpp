// Scripts as `busker script` runs them, on the real game headless with every
// command of the command line. Any text runs to an exit code of 0, 1 or 2
// without a fault and never spends more than a few seconds of game time:
// each run may spend a fixed number of frames, after which the script stops.
// Paths are read from the stories' folder, so their saves and steps load;
// the screenshot command is left out, as nothing here may write a file.
#include <unistd.h>

#include <sstream>

#include "app/AdCommands.h"
#include "app/CoreCommands.h"
#include "app/EventCommands.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ScenarioRunner.h"
#include "app/ShopCommands.h"
#include "app/WorldCommands.h"
#include "fuzz/FuzzCheck.h"

using namespace busker;

namespace {
// A few seconds of game time: enough for a tap, a load and a level-up to play out.
constexpr long kFramesPerRun = 240;
// Each load, relaunch or call may start the game anew, a fraction of a second
// here; a few hundred of them would time out without any fault, so a text
// that names them more often is not run.
constexpr int kMaxStarts = 8;

int Starts(const std::string& text) {
  int n = 0;
  for (const char* word : {"load", "relaunch", "call"})
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzCheck(chdir(BUSKER_SOURCE_DIR "/tests/scenarios") == 0, "the stories' folder is there");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text = FuzzText(data, size);
  if (Starts(text) > kMaxStarts) return -1;  // not kept in the corpus either
  HostOptions o;
  o.quietLog = true;
  o.logToFile = false;
  o.installServices = HeadlessServices::InstallInMemory;
  GameHost host(o);
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  AddCoreCommands(runner);
  AddShopCommands(runner);
  AddWorldCommands(runner);
  AddAdCommands(runner);
  AddEventCommands(runner);
  runner.AddCommand("screenshot", [](auto&, auto&, std::string& e) { return e = "no screenshots here", false; });
  runner.LimitFrames(kFramesPerRun);
  int rc = runner.RunText(text);
  FuzzCheck(rc == 0 || rc == 1 || rc == 2, "the exit code is 0, 1 or 2");
  FuzzCheck(rc == 0 || !err.str().empty(), "a script that stops says where");
  return 0;
}
