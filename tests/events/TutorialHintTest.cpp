/*
 * Steps the guided tutorial by writing its number into the live save, runs a frame and reads the
 * hint line on screen. The checks cover which steps have a line, where it stands and when it gives
 * way to a dialog.
 */
#include "events/TutorialHint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Canvas.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

class TutorialHintTest : public ShopFixture {
 protected:
  void SetUp() override { ctx.screen.size = {540, 960}; }
  // A hidden box reads as empty text, so one comparison covers both no line and no box.
  std::string Line() { return Shown("TutorialHint/Box") ? Text("TutorialHint/Box/Text") : ""; }
};

TEST_F(TutorialHintTest, EveryGuidedStepHasALineOfItsOwnAndItGoesWithTheStep) {
  LaunchWith(Record(5, 20));
  std::set<std::string> lines;
  for (int step = 0; step <= 7; ++step) {
    gc().sv.tutorial = step;
    Frames(1);
    const std::string line = Line();
    EXPECT_FALSE(line.empty()) << "step " << step;
    // The insert reports false for a text already in the set, which catches two steps sharing a
    // line.
    EXPECT_TRUE(lines.insert(line).second) << "step " << step << " repeats " << line;
  }
  for (int step : {8, 9, 20}) {
    gc().sv.tutorial = step;
    Frames(1);
    EXPECT_EQ(Line(), "") << "step " << step;
  }
}

TEST_F(TutorialHintTest, TheSkillsStepSaysWhatToDoOnceTheTabIsOpen) {
  LaunchWith(Record(5, 200));
  gc().sv.tutorial = 4;
  Frames(1);
  const std::string before = Line();
  Press("OpenPanel(0)");
  Frames(1);
  EXPECT_NE(Line(), before);
  EXPECT_NE(Line().find("skill"), std::string::npos) << Line();
  // Off the first skill, which the hand points at.
  const Canvas* canvas = ctx.scene->Find("Canvas")->GetComponent<Canvas>();
  const UiRect line = canvas->ScreenRect(Obj("TutorialHint/Box"), ctx.screen.size);
  // Measures the parent of the skill's object; the line must lie wholly above or below it.
  const UiRect first = canvas->ScreenRect(gc().Skills[0]->gameObject()->parent(), ctx.screen.size);
  EXPECT_TRUE(line.max.y < first.min.y || line.min.y > first.max.y);
}

TEST_F(TutorialHintTest, KeepsOutOfTheWayOfTheRewardDialog) {
  LaunchWith(Record(6, 20));
  Frames(1);
  EXPECT_NE(Line(), "");
  gc().OpenLevelRewarded(true);
  Frames(1);
  EXPECT_EQ(Line(), "");
}

}  // namespace
}  // namespace busker::test
