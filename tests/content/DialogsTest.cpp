#include <gtest/gtest.h>

#include <sstream>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ScenarioRunner.h"
#include "support/RecordHost.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "platform/PrefsStore.h"

namespace busker {
namespace {

// The settings gear answers a tap on the street, but an open shop panel lies
// over it: a tap there belongs to the panel.
TEST(Dialogs, AnOpenShopPanelCoversTheSettingsGear) {
  Save start = NewSave();
  start.tutorial = 8;
  start.indTutorial = true;
  GameHost host(test::FromRecord(start));
  host.Launch();
  std::ostringstream out, err;
  ScenarioRunner runner(host, out, err);
  ContextScope scope(host.ctx());
  GameController* gc = GameController::Main();
  ASSERT_NE(gc, nullptr);
  auto run = [&](const std::string& line) {
    std::string e;
    ASSERT_TRUE(runner.RunLine(line, e)) << line << ": " << e;
  };
  const std::string tapGear = "tap-screen 500 120";  // 40 in from the right, 120 down
  run("wait 1");
  run(tapGear);
  EXPECT_TRUE(gc->settingsOpened);
  run("wait 1");
  run(tapGear);
  EXPECT_FALSE(gc->settingsOpened);

  run("press OpenPanel(0)");
  run("wait 1");
  run(tapGear);
  EXPECT_FALSE(gc->settingsOpened) << "the tap went through the shop panel to the gear";
}

}  // namespace
}  // namespace busker
