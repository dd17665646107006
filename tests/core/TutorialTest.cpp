/*
 * Plays the guided introduction on a running game and checks that the step number in sv.tutorial,
 * the pointers and the citizens on the street agree. A test launches a fresh game or jumps to a
 * step, runs frames, presses buttons or calls the controller, and then reads the scene. Frames run
 * at 60 a second, so frame counts stand for delays, and a pair of counts brackets the moment
 * something should appear. The parameterized suites vary the record or the route to a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Collider.h"
#include "platform/SpriteRenderer.h"
#include "support/CaseName.h"
#include "support/ShopFixture.h"
#include "world/Citizen.h"
#include "world/Finger.h"
#include "world/WayController.h"

namespace busker::test {
namespace {

class Tutorial : public ShopFixture {
 protected:
  std::vector<Citizen*> Citizens() { return ctx.scene->FindComponents<Citizen>(); }
  // A missing pointer, Finger component or target each comes back as null, so a comparison with a
  // real object fails the test instead of crashing it.
  GameObject* FingerTarget() {
    GameObject* f = gc().Finger.get();
    auto* c = f ? f->GetComponent<Finger>() : nullptr;
    return c ? c->Citizen.get() : nullptr;
  }
  // A step of the guided flow set on a running game: the start-up throws a
  // stored record of step 4 or less away.
  void AtStep(int step) {
    LaunchWith(Record(10));
    // Only changes the number in memory and runs no step logic. A test that needs a pointer then
    // triggers it by a call or press, or switches it on itself.
    gc().sv.tutorial = step;
  }
};

TEST_F(Tutorial, ANewGamePointsAtOneCitizenOfTheThirdWay) {
  Launch();
  Frames(60);
  ASSERT_EQ(Citizens().size(), 1u);
  Citizen* first = Citizens()[0];
  EXPECT_EQ(first->wc.get(), gc().ways[2].get());
  EXPECT_EQ(gc().tutorialCitizenWalking, 1);
  EXPECT_EQ(FingerTarget(), first->gameObject());
  EXPECT_TRUE(gc().Finger->activeSelf());
  // Its tip rests on his head.
  const float height = first->gameObject()->GetComponent<Collider>()->size.y;
  EXPECT_EQ(gc().Finger->transform.position(), first->transform().position() + glm::vec3(0, height, 0));
  EXPECT_FALSE(On("BoosterPanel"));
  Frames(10 * 60);  // no other way sends anyone yet
  // Allows none as well as one: the first citizen may have left, and the point is that nobody
  // joins him.
  EXPECT_LE(Citizens().size(), 1u);
}

TEST_F(Tutorial, TheSecondCitizenWaitsForTheFirstToLeave) {
  Launch();
  Frames(2);
  ASSERT_EQ(Citizens().size(), 1u);
  Citizen* first = Citizens()[0];
  first->Look();
  EXPECT_EQ(gc().sv.tutorial, 1);
  EXPECT_FALSE(gc().Finger->activeSelf());
  gc().Collect();  // before any coin has landed
  EXPECT_EQ(gc().sv.tutorial, 2);
  EXPECT_EQ(Citizens().size(), 1u);  // he is still about
  EXPECT_FALSE(gc().Finger->activeSelf());

  gc().ways[2]->RemoveHuman(first);
  Frames(1);
  ASSERT_EQ(Citizens().size(), 1u);
  Citizen* second = Citizens()[0];
  EXPECT_NE(second, first);
  EXPECT_EQ(FingerTarget(), second->gameObject());
  EXPECT_TRUE(gc().Finger->activeSelf());
  // Only at steps 0 and 2 does a departure bring a new one.
  gc().sv.tutorial = 3;
  gc().ways[2]->RemoveHuman(second);
  Frames(1);
  EXPECT_TRUE(Citizens().empty());
}

TEST_F(Tutorial, EachThrownCoinMovesThePointerToTheCup) {
  Launch();
  Frames(2);
  Citizens()[0]->Look();
  gc().CreateCoin(gc().CupTransform->transform.position() + glm::vec3(2, 1, 0), 10);
  Frames(12);  // 0.2 s
  EXPECT_FALSE(gc().Finger->activeSelf());
  Frames(8);
  EXPECT_TRUE(gc().Finger->activeSelf());
  EXPECT_EQ(FingerTarget(), gc().CupTransform.get());
}

TEST_F(Tutorial, StepFourStartsTheStreetAndMarksTheSkillsTab) {
  Launch();
  Frames(2);
  gc().sv.tutorial = 3;
  gc().Collect();
  EXPECT_EQ(gc().sv.tutorial, 4);
  EXPECT_EQ(StoredRecord().tutorial, 4);  // the one step saved at once
  EXPECT_FALSE(gc().Finger->activeSelf());
  // 54 frames are 0.9 s and the 8 below make 62, about 1.03 s, which brackets a delay of one
  // second.
  Frames(54);
  EXPECT_FALSE(On("Finger2"));
  Frames(8);
  EXPECT_TRUE(On("Finger2"));
  Frames(20 * 60);
  EXPECT_GT(Citizens().size(), 1u);  // the ways send citizens on their own now
}

TEST_F(Tutorial, PaidPurchasesAdvanceTheirSteps) {
  AtStep(4);
  gc().sv.coins = 150;
  gc().UpdateButtons();
  // Switched on by hand, so the check after the purchase shows that the purchase hid it.
  gc().Finger2->SetActive(true);
  Press("OpenPanel(0)");
  Press("Skills[0]");
  EXPECT_EQ(gc().sv.tutorial, 5);
  EXPECT_FALSE(On("Finger2"));
  EXPECT_EQ(StoredRecord().tutorial, 5);

  gc().sv.tutorial = 6;
  gc().Finger2->SetActive(true);
  // At step 6 opening the tab is itself the progress: the step becomes 7 and the pointer stays on
  // for the item to buy. The purchase then gives 8 and hides it.
  Press("OpenPanel(3)");
  EXPECT_EQ(gc().sv.tutorial, 7);
  EXPECT_TRUE(On("Finger2"));
  Press("Personal[0]");
  EXPECT_EQ(gc().sv.tutorial, 8);
  EXPECT_FALSE(On("Finger2"));
  // Granting without payment leaves the step alone.
  gc().sv.tutorial = 4;
  gc().GetSkill(0);
  EXPECT_EQ(gc().sv.tutorial, 4);
}

TEST_F(Tutorial, IncomeToFiftyShowsThePointerAtThePersonalTabASecondLater) {
  AtStep(5);
  gc().sv.coins = 40;
  // 40 + 10 lands exactly on 50, so the limit itself must count as reached.
  gc().AddCoin(10);
  EXPECT_EQ(gc().sv.tutorial, 6);
  EXPECT_FALSE(On("Finger2"));
  Frames(62);
  EXPECT_TRUE(On("Finger2"));
  EXPECT_EQ(gc().Finger2->rect()->anchoredPosition, glm::vec2(140.32f, 36));
}

// A saved state and which of two marks it brings. In the rows below the pointer needs both
// indTutorial and step 8 or 9: step 10 with the flag set, or step 8 without it, gets the late hint
// instead.
struct HintCase {
  int tutorial;
  bool indTutorial;
  bool pointer;  // Finger2 on the level-up button instead of the late hint
};
class LevelUpHint : public Tutorial, public ::testing::WithParamInterface<HintCase> {};
TEST_P(LevelUpHint, PointerOrLateHint) {
  const HintCase& c = GetParam();
  Save s = Record(c.tutorial);
  s.indTutorial = c.indTutorial;
  s.currentLevelProgress = 12;
  LaunchWith(s);
  GameObject* hint = gc().LevelUp->GetChild(2);
  EXPECT_EQ(On("Finger2"), c.pointer);
  if (c.pointer) {
    EXPECT_EQ(gc().Finger2->rect()->anchoredPosition, glm::vec2(-56.9f, -57));
  }
  // 19 s without a hint, then 62 frames more to about 20.03 s, which brackets a delay of twenty
  // seconds. In the pointer rows the hint must still be off after that.
  Frames(19 * 60);
  EXPECT_FALSE(hint->activeSelf());
  Frames(62);
  EXPECT_EQ(hint->activeSelf(), !c.pointer);
  gc().NextLevel();
  Frames(2);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(On("Finger2"));
}
INSTANTIATE_TEST_SUITE_P(Steps, LevelUpHint,
                         ::testing::Values(HintCase{8, true, true}, HintCase{9, true, true},
                                           HintCase{10, true, false}, HintCase{8, false, false}), ::busker::test::CaseName{});

// Each screen pointer's tip rests on what it marks, in this game's layout,
// once any opening panel has settled.
struct PointerCase {
  const char* name;
  // Brings the game to the moment to check. It takes the base class because PointerTip needs this
  // struct as its parameter type and so is declared later; the casts in the table hold because the
  // test passes its own PointerTip object.
  std::function<void(Tutorial&)> reach;
  const char* pointer;
  const char* target;
};
// Repeats inherited members as public, because the lambdas in the table stand outside the class
// and could not call a protected AtStep.
class PointerTip : public Tutorial, public ::testing::WithParamInterface<PointerCase> {
 public:
  using Tutorial::AtStep;
  using Tutorial::gc;
  using Tutorial::Press;
  using Tutorial::Launch;
};
TEST_P(PointerTip, RestsOnItsTarget) {
  GetParam().reach(*this);
  Frames(30);
  EXPECT_TRUE(TipOn(GetParam().pointer, GetParam().target));
}
INSTANTIATE_TEST_SUITE_P(
    Steps, PointerTip,
    ::testing::Values(
        PointerCase{"SkillsTabAtStart", [](Tutorial& t) { static_cast<PointerTip&>(t).Launch(); },
                    "Finger2", "OpenPanel(0)"},
        PointerCase{"FirstSkillAtStep4",
                    [](Tutorial& t) {
                      auto& p = static_cast<PointerTip&>(t);
                      p.AtStep(4);
                      p.Press("OpenPanel(0)");
                    },
                    "Finger2", "Skills[0]"},
        PointerCase{"StaffTabAtStep6",
                    [](Tutorial& t) {
                      auto& p = static_cast<PointerTip&>(t);
                      p.AtStep(5);
                      p.gc().sv.coins = 40;
                      p.gc().AddCoin(10);
                    },
                    "Finger2", "OpenPanel(3)"},
        PointerCase{"FirstStaffItemAtStep7",
                    [](Tutorial& t) {
                      auto& p = static_cast<PointerTip&>(t);
                      p.AtStep(6);
                      p.Press("OpenPanel(3)");
                    },
                    "Finger2", "Personal[0]"},
        PointerCase{"LevelUpAtStep8",
                    [](Tutorial& t) {
                      auto& p = static_cast<PointerTip&>(t);
                      p.AtStep(8);
                      p.gc().sv.indTutorial = true;
                      p.gc().sv.currentLevelProgress = 11;
                      p.gc().CoinPlus(1);
                    },
                    "Finger2", "LevelUp"},
        PointerCase{"EnergyButtonAtStep8",
                    [](Tutorial& t) {
                      auto& p = static_cast<PointerTip&>(t);
                      p.AtStep(8);
                      // Same step as the row above, but the flag picks another pointer: false
                      // gives Finger4 on the indicator, true gives Finger2 on the level-up button.
                      p.gc().sv.indTutorial = false;
                      p.gc().ClosePanel();
                    },
                    "Finger4", "IndicatorTap"},
        PointerCase{"LevelUpHintUnderItsButton",
                    [](Tutorial& t) { static_cast<PointerTip&>(t).AtStep(10); }, "LevelUp/Hint",
                    "LevelUp"}),
    [](const ::testing::TestParamInfo<PointerCase>& i) { return std::string(i.param.name); });

TEST_F(Tutorial, SuperCitizensCarryAPointerUntilTheDialogWasOpenedTwice) {
  for (int opened : {0, 1, 2}) {
    Save s = Record(10);
    s.bossTutorial = opened;
    LaunchWith(s);
    gc().superCitizen = true;
    Transform* t = gc().ways[0]->CreateHuman();
    ASSERT_NE(t, nullptr);
    Frames(2);
    auto* boss = t->gameObject()->GetComponent<Citizen>();
    ASSERT_TRUE(boss->isSuper);
    GameObject* pointer = boss->finger.get();
    EXPECT_EQ(pointer != nullptr, opened < 2) << opened;
    if (!pointer) continue;
    EXPECT_EQ(pointer->GetComponent<Finger>()->Citizen.get(), boss->gameObject());
    EXPECT_EQ(pointer->GetChild(0)->GetComponent<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_EQ(pointer->transform.position(), Finger::TopOf(*boss->gameObject()));
    // Weak handles, because both objects should be gone after the removal and a raw pointer cannot
    // tell that.
    Weak<GameObject> heldPointer(pointer);
    Weak<Citizen> heldBoss(boss);
    gc().ways[0]->RemoveHuman(boss);
    Frames(1);
    EXPECT_FALSE(heldBoss);
    EXPECT_FALSE(heldPointer);  // he takes it with him
  }
}

}  // namespace
}  // namespace busker::test
