/*
 * Drives the shop panels and dialogs through a launched game: which tabs open and close at which
 * tutorial step, what the reward and welcome-back dialogs pay, the settings switches and the
 * rate-us question. The cases start the game with a prepared Save, press buttons by name or call
 * the controller, and read the result from the scene, the live record and the stored one. Several
 * set the tutorial step in the live record after the start, which reaches a step without playing
 * up to it. Some rate-us cases launch a second time on the same preferences to see what survives.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "backends/headless/RecordingLinkOpener.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/PrefsStore.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

using Panels = ShopFixture;

// The index equals the tab number that OpenPanel takes; the last one, 4, is opened by its own
// button instead.
const char* kTabs[] = {"SkillsPanel", "EquipmentsPanel", "ImprovementsPanel", "PersonalPanel", "LocationsPanel"};

// Which tab answers at which tutorial step. Steps up to 4 are set after the
// start, since the start-up throws such a record away.
class TabGates : public Panels, public ::testing::WithParamInterface<int> {};
// Presses each of the five tabs at one step and compares what opened with the gate. Step 4 lets in
// just the skills tab, steps 6 and 7 just the staff tab, and 8 or later all five. At 0, 3 and 5 a
// press clicks but opens nothing.
TEST_P(TabGates, OpenOnlyFromTheirStep) {
  const int step = GetParam();
  LaunchWith(Record(10));
  for (int num = 0; num < 5; ++num) {
    // An earlier round may have left a tab open, which would count against this one.
    for (const char* t : kTabs) Obj(t)->SetActive(false);
    Obj("LocationsButton")->SetActive(true);  // an open tab hides it
    // Set again for each tab, because opening the staff tab at step 6 moves the step to 7.
    gc().sv.tutorial = step;
    const int clicks = Clicks();
    Press(num == 4 ? std::string("LocationsButton") : "OpenPanel(" + std::to_string(num) + ")");
    const bool opens = num == 0 ? (step == 4 || step >= 8) : num == 3 ? step >= 6 : step >= 8;
    // Looks at the whole set, so a press that opens a wrong tab or a second one fails too.
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(On(kTabs[other]), opens && other == num) << "step " << step << ", tab " << num;
    EXPECT_EQ(Clicks(), clicks + 1) << "every tab press clicks";
    if (num == 3 && step == 6) {
      EXPECT_EQ(gc().sv.tutorial, 7);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Steps, TabGates, ::testing::Values(0, 3, 4, 5, 6, 7, 8, 12), ::busker::test::CaseName{});

TEST_F(Panels, ListsStartAtTheirTop) {
  LaunchWith(Record(10));
  // The list's moving content sits three first children down from the panel; a change in that
  // nesting makes this point at something else.
  GameObject* content = gc().SkillsPanel->GetChild(0)->GetChild(0)->GetChild(0);
  content->MakeRect().anchoredPosition = {0, 400};
  Press("OpenPanel(0)");
  EXPECT_EQ(content->rect()->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(Panels, DuringTheGuidedStepsAnOpenTabStaysOpen) {
  LaunchWith(Record(10));
  gc().sv.tutorial = 4;
  Press("OpenPanel(0)");
  Press("OpenPanel(0)");
  // Gives a close that had started time to finish, so a late one would be noticed.
  Frames(30);
  EXPECT_TRUE(On("SkillsPanel"));
  // The pointer moved onto the first skill's buy button.
  EXPECT_TRUE(TipOn("Finger2", "Skills[0]"));
}

struct CloseCase {
  int step;
  bool closes;
};
class CloseGates : public Panels, public ::testing::WithParamInterface<CloseCase> {};
TEST_P(CloseGates, CloseOnlyAtFiveAndFromEight) {
  LaunchWith(Record(10));
  // Opened while the step is still 10, since steps 4 and 5 would keep the staff tab shut.
  Press("OpenPanel(3)");
  gc().sv.tutorial = GetParam().step;
  // With the energy step marked as done, closing at step 8 does not offer it.
  gc().sv.indTutorial = true;
  const int clicks = Clicks();
  Press("PersonalPanel/ClosePanel");
  Frames(20);
  EXPECT_EQ(On("PersonalPanel"), !GetParam().closes);
  // A refused close makes no click, unlike a refused tab press.
  EXPECT_EQ(Clicks(), clicks + (GetParam().closes ? 1 : 0));
  // The booster items come back only after the guided steps.
  EXPECT_EQ(On("BoosterPanelParent"), GetParam().closes && GetParam().step > 6);
}
// Step 5 is the case in between: the panel closes, but the booster items stay away.
INSTANTIATE_TEST_SUITE_P(Steps, CloseGates,
                         ::testing::Values(CloseCase{4, false}, CloseCase{5, true}, CloseCase{6, false},
                                           CloseCase{7, false}, CloseCase{8, true}, CloseCase{11, true}), ::busker::test::CaseName{});

TEST_F(Panels, ClosingAtStepEightOffersTheEnergyStepUntilDone) {
  Save s = Record(8);
  s.indTutorial = false;
  LaunchWith(s);
  // Hidden by hand, so that its return can be put down to closing the panel.
  gc().IndicatorPanel->SetActive(false);
  EXPECT_FALSE(On("Finger4"));
  Press("OpenPanel(1)");
  Press("EquipmentsPanel/ClosePanel");
  EXPECT_TRUE(On("IndicatorPanel"));
  EXPECT_TRUE(On("Finger4"));
  EXPECT_TRUE(On("EnergyTutorialText"));
  EXPECT_TRUE(gc().HP_Bar_Progress->parent()->parent()->activeSelf());

  // The energy step now counts as done, so a further close must leave the finger hidden.
  gc().sv.indTutorial = true;
  gc().Finger4->SetActive(false);
  gc().ClosePanel();
  EXPECT_FALSE(On("Finger4"));
}

// The reward dialog pays once with its plain button and three times after
// the ad, and closes at every step.
struct RewardCase {
  int step, level;
  bool tripled;
  // The full sum that reaches the wallet, already tripled where the case says so.
  int paid;
};
class RewardDialog : public Panels, public ::testing::WithParamInterface<RewardCase> {};
TEST_P(RewardDialog, PaysOnceOrThrice) {
  const RewardCase& c = GetParam();
  Save s = Record(10, 20);
  s.level = c.level;
  LaunchWith(s);
  gc().sv.tutorial = c.step;
  gc().OpenLevelRewarded(true);
  EXPECT_TRUE(gc().levelRewardOpened);
  EXPECT_TRUE(Shown("RewardPanel"));
  EXPECT_EQ(Text("RewardPanel/1"), "Level Reward");
  // The dialog shows the single amount even when the triple is paid: 300 / 3 reads +100. That
  // amount is 50 x (level + 1), so level 3 shows 200 and pays 600.
  EXPECT_EQ(Text("RewardPanel/0"), "+" + std::to_string(c.paid / (c.tripled ? 3 : 1)));
  if (c.tripled)
    gc().Rewardx3();  // the ad placement's reward
  else
    EXPECT_TRUE(Press("CloseReward"));
  EXPECT_EQ(gc().sv.coins, 20 + c.paid);
  EXPECT_EQ(StoredRecord().coins, 20 + c.paid);
  EXPECT_EQ(Text("CoinText"), std::to_string(20 + c.paid));
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_FALSE(gc().levelRewardOpened);
  EXPECT_FALSE(gc().welcomeBackOpened);
  EXPECT_TRUE(On("LocationsButton"));
  // A second press finds no dialog to press.
  EXPECT_FALSE(Press("CloseReward"));
  EXPECT_EQ(gc().sv.coins, 20 + c.paid);
}
INSTANTIATE_TEST_SUITE_P(Steps, RewardDialog,
                         ::testing::Values(RewardCase{10, 1, false, 100}, RewardCase{10, 1, true, 300},
                                           RewardCase{6, 1, false, 100}, RewardCase{7, 3, true, 600},
                                           RewardCase{2, 0, false, 50}), ::busker::test::CaseName{});

TEST_F(Panels, FirstLevelUpOffersOneHundredAndTheDialogBlocksTheTabs) {
  Save s = Record(10);
  // 12 is the full bar of level 0. The reward is counted for the level reached, 50 x (1 + 1) =
  // 100.
  s.currentLevelProgress = 12;
  LaunchWith(s);
  gc().NextLevel();
  EXPECT_EQ(gc().levelRewardCost, 100);
  EXPECT_EQ(Text("RewardPanel/0"), "+100");
  EXPECT_EQ(gc().RewardPanel->GetComponent<Animator>()->currentState(), "PanelOpen");
  const int clicks = Clicks();
  // Called directly, so this tests the controller's own check and not whether the dialog covers
  // the button.
  gc().OpenPanel(0);
  EXPECT_FALSE(On("SkillsPanel"));
  EXPECT_EQ(Clicks(), clicks + 1);
}

struct WelcomeCase {
  int level, seconds;
  bool opens;
  int offered;
};
class Welcome : public Panels, public ::testing::WithParamInterface<WelcomeCase> {};
// The offer is seconds x 1000 / 10800 with the fraction dropped: 81 seconds give 7.5, so 7, and
// 18000 give 1666.67, so 1666. The cap is three hours at level 0 and five at level 2. 80 seconds
// are too few to open the dialog, yet the amount is still worked out, and a negative absence gives
// 0.
TEST_P(Welcome, PaysAThousandPerThreeHoursUpToTheCap) {
  const WelcomeCase& c = GetParam();
  Save s = Record(10);
  s.level = c.level;
  LaunchWith(s);
  gc().OpenWelcome(c.seconds);
  EXPECT_EQ(gc().welcomeBackOpened, c.opens);
  EXPECT_EQ(Shown("RewardPanel"), c.opens);
  EXPECT_EQ(gc().levelRewardCost, c.offered);
  if (c.opens) {
    EXPECT_EQ(Text("RewardPanel/1"), "Welcome Back!");
    // Shown short but paid exactly: 1666 reads +1.67k, while the wallet goes from 80 to 1746.
    EXPECT_EQ(Text("RewardPanel/0"), "+" + GameController::ReturnNum(c.offered));
    Press("CloseReward");
    EXPECT_FALSE(gc().welcomeBackOpened);
    EXPECT_EQ(gc().sv.coins, 80 + c.offered);
  }
}
INSTANTIATE_TEST_SUITE_P(Absences, Welcome,
                         ::testing::Values(WelcomeCase{0, 80, false, 7}, WelcomeCase{0, 81, true, 7},
                                           WelcomeCase{0, 10800, true, 1000}, WelcomeCase{0, 50000, true, 1000},
                                           WelcomeCase{2, 18000, true, 1666}, WelcomeCase{2, 99999, true, 1666},
                                           WelcomeCase{0, -5, false, 0}), ::busker::test::CaseName{});

TEST_F(Panels, APendingLevelRewardWinsOverWelcomeBack) {
  LaunchWith(Record(10));
  gc().OpenLevelRewarded(true);
  // Three hours away would offer 1000, but the open dialog must keep its own amount and title.
  gc().OpenWelcome(10800);
  EXPECT_EQ(gc().levelRewardCost, 50);
  EXPECT_EQ(Text("RewardPanel/1"), "Level Reward");
  EXPECT_FALSE(gc().welcomeBackOpened);
  // Closing leaves the amount as it was.
  gc().OpenLevelRewarded(false);
  EXPECT_EQ(gc().levelRewardCost, 50);
}

TEST_F(Panels, SettingsSwitchesAreStored) {
  LaunchWith(Record(10));
  Press("Settings");
  EXPECT_EQ(gc().SettingsAnimator->currentState(), "SettingsOpen");
  Press("Settings");
  EXPECT_EQ(gc().SettingsAnimator->currentState(), "SettingsClose");

  // The stored record is read after each switch, so a change kept just in memory would fail.
  Press("SettingsAnimator/Music");
  EXPECT_FALSE(StoredRecord().music);
  EXPECT_TRUE(gc().MusicTheme->mute());
  EXPECT_TRUE(On("MusicNo"));
  Press("SettingsAnimator/Vibro");
  EXPECT_FALSE(StoredRecord().vibro);
  EXPECT_TRUE(On("VibroNo"));
  const int impulses = haptics->impulses;
  Press("OpenPanel(3)");
  Press("Personal[0]");
  // The purchase must go through, or the missing vibration would prove nothing; the 80 coins cover
  // the price of 50.
  EXPECT_EQ(gc().sv.personal[0], 1);
  EXPECT_EQ(haptics->impulses, impulses);  // no vibration while it is off

  Press("SettingsAnimator/Music");
  Press("SettingsAnimator/Vibro");
  EXPECT_TRUE(StoredRecord().music);
  EXPECT_FALSE(gc().MusicTheme->mute());
  EXPECT_FALSE(On("MusicNo"));
  EXPECT_FALSE(On("VibroNo"));
}

// The rate-us countdown runs in 5-second steps of play and survives a
// relaunch; "No" starts it over, "Yes" ends it for good.
class RateUs : public Panels {
 protected:
  // The context takes ownership of the opener, and links keeps a plain pointer to it that is valid
  // as long as the context holds it. Opener and address are in place before the first launch.
  RateUs() {
    auto l = std::make_unique<RecordingLinkOpener>();
    links = l.get();
    ctx.services.links = std::move(l);
    ctx.app.settings.storeUrl = "https://store.example/busker";
  }
  // Launches again without touching the preferences, so what was stored before is what the new
  // start reads.
  void Relaunch() {
    Launch();
    Frames(1);
  }
  std::int64_t Int(const std::string& key) { return static_cast<PrefsStore*>(prefs)->GetInt(key); }
  RecordingLinkOpener* links = nullptr;
};

TEST_F(RateUs, CountdownStoresItsStepsAndShowsAtZero) {
  prefs->SetInt("rateUsTime", 10);
  LaunchWith(Record(10));
  EXPECT_TRUE(gc().rateUsCoroutineBool);
  // 300 frames are five seconds at 60 frames a second, one step of the countdown.
  Frames(5 * 60);
  EXPECT_EQ(Int("rateUsTime"), 5);
  EXPECT_FALSE(On("RateUsPanel"));
  Relaunch();  // the time left survives
  EXPECT_EQ(gc().rateUsTime, 5);
  Frames(5 * 60 + 2);
  EXPECT_EQ(Int("rateUsTime"), 0);
  EXPECT_TRUE(On("RateUsPanel"));
}

TEST_F(RateUs, NoAsksAgainAfterFiveMinutes) {
  prefs->SetInt("rateUsTime", 5);
  LaunchWith(Record(10));
  Frames(5 * 60 + 2);
  ASSERT_TRUE(On("RateUsPanel"));
  Press("RateUpNo");
  EXPECT_FALSE(On("RateUsPanel"));
  EXPECT_EQ(Int("rateUsTime"), 300);
  Frames(5 * 60);
  EXPECT_EQ(Int("rateUsTime"), 295);
  Relaunch();
  // The 295 seconds left are 59 steps of 5 seconds; the 5 extra frames are slack.
  Frames(59 * 5 * 60 + 5);
  EXPECT_EQ(Int("rateUsTime"), 0);
  EXPECT_TRUE(On("RateUsPanel"));
  EXPECT_TRUE(links->opened.empty());
}

TEST_F(RateUs, YesOpensTheStorePageAndNeverAsksAgain) {
  Save s = Record(10);
  s.level = 2;
  s.currentLevelProgress = 2;
  LaunchWith(s);
  ASSERT_TRUE(On("RateUsPanel"));  // asked by progress
  // The countdown does not run once progress has brought up the question.
  EXPECT_FALSE(gc().rateUsCoroutineBool);
  Press("RateUpYes");
  EXPECT_FALSE(On("RateUsPanel"));
  EXPECT_EQ(Int("rateUs"), 1);
  EXPECT_FALSE(prefs->HasKey("rateUsTime"));
  EXPECT_EQ(links->opened, std::vector<std::string>{"https://store.example/busker"});
  Relaunch();
  gc().CoinPlus(10);  // progress would ask again
  // 400 seconds outlast the 300 that a countdown gets after "No".
  Frames(400 * 60);
  EXPECT_FALSE(On("RateUsPanel"));
}

TEST_F(RateUs, OnlyWebAddressesAreOpened) {
  ctx.app.settings.storeUrl = "file:///etc/passwd";
  Save s = Record(10);
  s.level = 2;
  s.currentLevelProgress = 2;
  LaunchWith(s);
  Press("RateUpYes");
  EXPECT_TRUE(links->opened.empty());
  EXPECT_EQ(Int("rateUs"), 1);  // the answer still counts
  EXPECT_TRUE(ctx.log.Contains("not a web address"));
}

}  // namespace
}  // namespace busker::test
