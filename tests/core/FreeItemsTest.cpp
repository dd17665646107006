#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/AdFixture.h"

namespace busker::test {
namespace {

using Kind = ScriptedAdSdk::Kind;

// The free item of each tab in one record: -1 when there is none.
struct TabCase {
  const char* name;
  std::function<void(Save&)> setup;
  int skill, equipment, improvement, personal;
};

class FreeItems : public AdFixture, public ::testing::WithParamInterface<TabCase> {};

TEST_P(FreeItems, AreTheCheapestItemTooDearForTheWallet) {
  Save s = Record(10, 80);
  GetParam().setup(s);
  LaunchReady(s);
  EXPECT_EQ(gc().skillFreeNum, GetParam().skill);
  EXPECT_EQ(gc().equipmentFreeNum, GetParam().equipment);
  EXPECT_EQ(gc().improvementFreeNum, GetParam().improvement);
  EXPECT_EQ(gc().personalFreeNum, GetParam().personal);
  if (GetParam().skill >= 0) {
    const std::string b = "Skills[" + std::to_string(GetParam().skill) + "]";
    EXPECT_TRUE(On(b + "/3"));
    EXPECT_EQ(Obj(b)->GetChild(1)->rect()->anchoredPosition, glm::vec2(5.1505f, 21.656f));
    EXPECT_EQ(Obj(b)->GetChild(0)->rect()->sizeDelta, glm::vec2(11.831f, 12.802f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, FreeItems,
    ::testing::Values(
        TabCase{"NewWalletOf80", [](Save&) {}, 0, -1, 0, -1},
        TabCase{"EnoughForTheFirstSkill", [](Save& s) { s.coins = 100; }, -1, -1, 0, -1},
        // Staff items at one level cost the same: the first of them is free.
        TabCase{"EqualPricesTheLowerIndex", [](Save& s) { s.coins = 10, s.personal = {1, 0, 0, 0, 0, 0}; }, 0, -1, 0,
                1},
        TabCase{"AllBoughtNothingFree",
                [](Save& s) {
                  s.coins = 0;
                  s.skills.assign(11, 10);
                  s.equipments.assign(10, 1);
                  s.improvements.assign(10, 1);
                  s.personal.assign(6, 25);
                },
                -1, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFixture, FreeItemsGoGreyWithoutAnAdAndLiveOneFrameAfterOneIsSeen) {
  sdk->loadSucceeds = false;
  LaunchReady(Record(10, 80));
  Button* skill = Obj("Skills[0]")->GetComponent<Button>();
  Button* triple = Obj("RewardPanel/6")->GetComponent<Button>();
  EXPECT_FALSE(skill->interactable);
  EXPECT_FALSE(triple->interactable);
  EXPECT_FLOAT_EQ(Obj("Skills[0]")->GetComponent<Image>()->color.a, 0.36862746f);
  EXPECT_FLOAT_EQ(Obj("BoosterPanel")->GetComponent<Image>()->color.a, 0.34117648f);
  sdk->SetReady(Kind::Rewarded, true);
  Frames(1);  // the watcher sees it
  EXPECT_FALSE(skill->interactable);
  Frames(1);
  EXPECT_TRUE(skill->interactable);
  EXPECT_TRUE(triple->interactable);
  EXPECT_EQ(Obj("Skills[0]")->GetComponent<Image>()->color, glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(Obj("BoosterPanel")->GetComponent<Image>()->color, glm::vec4(1, 1, 1, 1));
  sdk->SetReady(Kind::Rewarded, false);
  Frames(2);
  EXPECT_FALSE(skill->interactable);
}

TEST_F(AdFixture, ATapOnTheFreeSkillAsksForTheAdAndTheWatchedAdGrantsIt) {
  LaunchReady(Record(10, 80));
  ASSERT_TRUE(Press("OpenPanel(0)"));
  const int impulses = haptics->impulses;
  ASSERT_TRUE(Press("Skills[0]"));
  EXPECT_TRUE(sdk->showing());
  EXPECT_EQ(gc().skillFreeNumVAL, 0);
  EXPECT_EQ(gc().sv.coins, 80);
  EXPECT_EQ(haptics->impulses, impulses + 1);
  EXPECT_EQ(gc().sv.skills[0], 0);
  EndAd(true);
  EXPECT_EQ(gc().sv.skills[0], 1);
  EXPECT_EQ(gc().sv.coins, 80);
  EXPECT_EQ(StoredRecord().skills[0], 1);
  // The grant is no purchase: the tutorial's buying step is not advanced.
  EXPECT_EQ(gc().sv.tutorial, 10);
}

// Every tab's free item goes to that tab's ad, and the watched ad grants it
// there, coins untouched. With no coins each unlocked item is too dear; the
// third staff member at level 2 unlocks the dog.
struct FreeTabCase {
  const char* name;
  int tab;
  const char* button;
  std::function<std::int32_t(const Save&)> level;
};
class FreeItemAds : public AdFixture, public ::testing::WithParamInterface<FreeTabCase> {};
TEST_P(FreeItemAds, TheWatchedAdGrantsTheTabsFreeItem) {
  const FreeTabCase& c = GetParam();
  Save s = Record(10, 0);
  s.personal = {0, 0, 2, 0, 0, 0};
  LaunchReady(s);
  const std::int32_t before = c.level(gc().sv);
  ASSERT_TRUE(Press("OpenPanel(" + std::to_string(c.tab) + ")"));
  ASSERT_TRUE(Press(c.button));
  ASSERT_TRUE(sdk->showing());
  EndAd(true);
  EXPECT_EQ(c.level(gc().sv), before + 1);
  EXPECT_EQ(c.level(StoredRecord()), before + 1);
  EXPECT_EQ(gc().sv.coins, 0);
}
INSTANTIATE_TEST_SUITE_P(
    Tabs, FreeItemAds,
    ::testing::Values(FreeTabCase{"Skill", 0, "Skills[0]", [](const Save& s) { return s.skills[0]; }},
                      FreeTabCase{"Prop", 1, "Equipments[0]", [](const Save& s) { return s.equipments[0]; }},
                      FreeTabCase{"Look", 2, "Improvements[0]", [](const Save& s) { return s.improvements[0]; }},
                      FreeTabCase{"Staff", 3, "Personal[0]", [](const Save& s) { return s.personal[0]; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFixture, AnAdClosedEarlyGrantsNothing) {
  LaunchReady(Record(10, 80));
  ASSERT_TRUE(Press("OpenPanel(0)"));
  ASSERT_TRUE(Press("Skills[0]"));
  EndAd(false);
  EXPECT_EQ(gc().sv.skills[0], 0);
  EXPECT_EQ(gc().sv.coins, 80);
}

TEST_F(AdFixture, TheGrantGoesToTheTappedItemWhateverIsFreeWhenItArrives) {
  Save s = Record(10, 10);
  s.personal = {3, 2, 2, 3, 3, 3};  // item 1 is free
  LaunchReady(s);
  ASSERT_TRUE(Press("OpenPanel(3)"));
  ASSERT_TRUE(Press("Personal[1]"));
  ASSERT_TRUE(sdk->showing());
  // Coins come in during the ad and the free item moves on.
  gc().sv.personal[1] = 3;
  gc().UpdateButtons();
  EXPECT_EQ(gc().personalFreeNum, 2);
  EndAd(true);
  EXPECT_EQ(gc().sv.personal[1], 4);
  EXPECT_EQ(gc().sv.personal[2], 2);
}

TEST_F(AdFixture, TheStartUpWatcherFirstGreysEverythingThenFollowsTheAds) {
  prefs->SetString("sv4", SaveToJson(Record(10, 80)));
  Launch();
  // The first refresh ran inside the start-up, before the flag was set.
  EXPECT_TRUE(gc().checkAdBool);
  EXPECT_FALSE(Obj("Skills[0]")->GetComponent<Button>()->interactable);
  Frames(1);
  EXPECT_FALSE(gc().checkAdBool);  // no ad loaded yet
  Frames(4);
  EXPECT_TRUE(gc().checkAdBool);
  EXPECT_TRUE(Obj("Skills[0]")->GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace busker::test
