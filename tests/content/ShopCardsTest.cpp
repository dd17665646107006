// What the shop's cards and the streets panel show a player: a locked item
// says what opens it, a bar only where there are levels to count, and every
// street's name and level in ink clear of its picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Canvas.h"
#include "platform/Label.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

class ShopCards : public ShopFixture {
 protected:
  void SetUp() override { ctx.screen.size = {540, 960}; }
  UiRect Screen(const std::string& path) {
    return ctx.scene->Find("Canvas")->GetComponent<Canvas>()->ScreenRect(Obj(path), ctx.screen.size);
  }
};

TEST_F(ShopCards, ALockedButtonShowsALockAndWhatOpensIt) {
  Save s = Record(10, 100000);
  LaunchWith(s);
  Press("OpenPanel(0)");
  // Juggle needs the coach at level 5; the first skill is open and buyable.
  EXPECT_TRUE(Shown("Skills[3]/Locked"));
  EXPECT_EQ(Text("Skills[3]/Locked/Needs"), "Coach 5");
  EXPECT_FALSE(Shown("Skills[0]/Locked"));

  // With the coach hired up to level 5 it opens, and the lock goes.
  gc().sv.personal[4] = 5;
  gc().UpdateButtons();
  Frames(1);
  EXPECT_FALSE(Shown("Skills[3]/Locked"));
}

TEST_F(ShopCards, OnlyItemsWithLevelsCarryALevelBar) {
  LaunchWith(Record());
  auto bar = [](const std::vector<Weak<Button>>& tab) { return tab.at(0)->gameObject()->parent()->GetChild(2); };
  EXPECT_TRUE(bar(gc().Skills)->activeSelf());
  EXPECT_TRUE(bar(gc().Personal)->activeSelf());
  EXPECT_FALSE(bar(gc().Equipments)->activeSelf());
  EXPECT_FALSE(bar(gc().Improvements)->activeSelf());
}

TEST_F(ShopCards, EveryStreetHasItsOwnNameInInkClearOfItsPicture) {
  LaunchWith(Record());
  Press("LocationsButton");
  std::set<std::string> names;
  for (int k = 0; k < 6; ++k) {
    const std::string card = "Locations[" + std::to_string(k) + "]";
    SCOPED_TRACE(card);
    const std::string name = Text(card + "/1");
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(name.find("Street "), std::string::npos) << "a number is not a name";
    const UiRect picture = Screen(card + "/0");
    for (const char* label : {"/1", "/2"}) {
      const UiRect r = Screen(card + label);
      EXPECT_LE(r.max.y, picture.min.y) << label << " runs into the picture";
      const glm::vec4 ink = Obj(card + label)->GetComponent<Label>()->color;
      EXPECT_LT(ink.r + ink.g + ink.b, 1.5f) << label << " is pale on a pale card";
    }
  }
}

}  // namespace
}  // namespace busker::test
