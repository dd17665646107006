#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ads/AdController.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/AudioSource.h"
#include "platform/CanvasGroup.h"
#include "platform/Context.h"
#include "platform/Label.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Button.h"
#include "world/ScreenPointer.h"
#include "world/SoundController.h"

// The tab panels, the reward dialog (level reward and welcome back), the
// settings menu and the rate-us prompt. At most one tab panel is open; while
// one is, the bottom-bar items and the energy bar are hidden. The tutorial
// gates which tabs answer.

namespace busker {

using scene::Child;
using scene::Show;
using scene::Showing;

namespace {

constexpr const char* kRateUsTimeKey = "rateUsTime";
constexpr const char* kRateUsKey = "rateUs";
constexpr std::int32_t kRateUsDelay = 300;

void Play(const Weak<SoundController>& sc, SoundType t) {
  if (SoundController* s = sc.get()) s->PlayClip(t);
}
// The energy bar group is two levels above the bar's moving part.
GameObject* EnergyBarGroup(const Weak<GameObject>& bar) {
  GameObject* g = bar.get();
  GameObject* p = g ? g->parent() : nullptr;
  return p ? p->parent() : nullptr;
}
void SetLabel(GameObject* g, const std::string& text) {
  if (g)
    if (auto* l = g->GetComponent<Label>()) l->text = text;
}
// The pointer rests on the buy button of a panel's first card, wherever the
// layout and the panel's opening put it.
void OnFirstItem(const Weak<GameObject>& finger, const std::vector<Weak<Button>>& items) {
  Button* first = items.empty() ? nullptr : items[0].get();
  ScreenPointer::PointAt(finger.get(), first ? first->gameObject() : nullptr);
}

}  // namespace

// OpenPanel's numbers past the shop's tabs: the reward dialog.
constexpr std::int32_t kRewardDialog = 5;
constexpr auto kMapTab = static_cast<std::int32_t>(ShopTab::Locations);

void GameController::OpenPanel(std::int32_t num) {
  Play(sc, SoundType::click);
  const Weak<GameObject>* tabs[] = {&SkillsPanel, &EquipmentsPanel, &ImprovementsPanel, &PersonalPanel};
  GameObject* rewardDialog = RewardPanel ? RewardPanel->parent() : nullptr;

  if (num == kRewardDialog) {
    for (auto* t : tabs) Show(*t, false);
    Show(LocationsButton, false);
    Show(BoosterPanelParent, false);
    Show(TimerPanel, false);
    Show(LocationsPanel, false);
    Show(rewardDialog, true);
    scene::PlayState(RewardPanel.get(), "PanelOpen");
    return;
  }
  if (rewardDialog && rewardDialog->activeSelf()) return;
  if (num < 0 || num > kMapTab) return;

  // The guided steps open the skills tab at its step, the staff tab from its
  // step, and everything once the energy step is reached.
  const std::int32_t step = sv.tutorial;
  const bool allowed = num == static_cast<std::int32_t>(ShopTab::Skills)
                           ? (step >= TutorialStep::Energy || step == TutorialStep::BuyFirstSkill)
                       : num == static_cast<std::int32_t>(ShopTab::Personal) ? step >= TutorialStep::OpenStaff
                                                                             : step >= TutorialStep::Energy;
  if (!allowed) return;

  if (num == kMapTab) {
    for (auto* t : tabs) Show(*t, false);
    Show(LocationsButton, false);
    Show(BoosterPanelParent, false);
    Show(TimerPanel, false);
    Show(LocationsPanel, true);
    scene::PlayState(LocationsPanel.get(), "PanelOpen");
    Show(EnergyBarGroup(HP_Bar_Progress), false);
    return;
  }

  for (int i = 0; i < num; ++i) Show(*tabs[i], false);
  GameObject* panel = tabs[num]->get();
  if (panel && !panel->activeSelf()) {
    Show(LocationsButton, false);
    Show(BoosterPanelParent, false);
    Show(TimerPanel, false);
    // The list starts at its top every time the panel opens.
    if (GameObject* content = Child(Child(Child(panel, 0), 0), 0)) content->MakeRect().anchoredPosition = {0, 0};
    panel->SetActive(true);
    scene::PlayState(panel, "PanelOpen");
    Show(EnergyBarGroup(HP_Bar_Progress), false);
  } else if (panel && step >= TutorialStep::Energy) {
    Show(LocationsButton, true);
    Show(BoosterPanelParent, true);
    if (sv.boosterTime >= 1) Show(TimerPanel, true);
    StartRoutine(ClosePanelAnim(panel));
    Show(EnergyBarGroup(HP_Bar_Progress), true);
  }
  for (int i = num + 1; i < 4; ++i) Show(*tabs[i], false);
  Show(LocationsPanel, false);

  if (num == static_cast<std::int32_t>(ShopTab::Skills) && sv.tutorial == TutorialStep::BuyFirstSkill)
    OnFirstItem(Finger2, Skills);
  if (num == static_cast<std::int32_t>(ShopTab::Personal) && sv.tutorial == TutorialStep::OpenStaff) {
    sv.tutorial = TutorialStep::BuyFirstStaff;
    OnFirstItem(Finger2, Personal);
  }
}

// A closing panel still shows its buttons for 0.3 s; presses on them then
// would buy a second level behind the player's back, so it takes none.
TimedRoutine GameController::ClosePanelAnim(Weak<GameObject> panel) {
  auto pressable = [&](bool on) {
    if (GameObject* g = panel.get()) {
      CanvasGroup* group = g->GetComponent<CanvasGroup>();
      if (!group) group = g->AddComponent<CanvasGroup>();
      group->interactable = on;
    }
  };
  pressable(false);
  scene::PlayState(panel.get(), "PanelClose");
  co_await WaitSeconds{0.3f};
  Show(panel, false);
  pressable(true);
}

void GameController::ClosePanel() {
  if (sv.tutorial == TutorialStep::EarnFifty || sv.tutorial >= TutorialStep::Energy) {
    Play(sc, SoundType::click);
    for (auto* p : {&EquipmentsPanel, &SkillsPanel, &ImprovementsPanel, &PersonalPanel, &LocationsPanel})
      if (Showing(*p)) StartRoutine(ClosePanelAnim(*p));
    if (GameObject* dialog = RewardPanel ? RewardPanel->parent() : nullptr) dialog->SetActive(false);
    Show(LocationsButton, true);
    if (sv.tutorial > TutorialStep::OpenStaff) {
      Show(BoosterPanelParent, true);
      UpdateBooster();
    }
    if (sv.tutorial > TutorialStep::OpenStaff && sv.boosterTime > 0) Show(TimerPanel, true);
  }
  if (sv.tutorial == TutorialStep::Energy && !sv.indTutorial) {
    // The energy step of the tutorial, offered on every close until done.
    Show(IndicatorPanel, true);
    Show(Finger4, true);
    Show(EnergyTutorialText, true);
    Show(EnergyBarGroup(HP_Bar_Progress), true);
  }
  if (sv.tutorial >= TutorialStep::Energy) Show(EnergyBarGroup(HP_Bar_Progress), true);
}

void GameController::OpenLevelRewarded(bool isLevelReward) {
  if (!isLevelReward) return;
  levelRewardCost = static_cast<std::int32_t>(
      std::min<std::int64_t>(50LL * sv.level + 50, std::numeric_limits<std::int32_t>::max()));
  SetLabel(Child(RewardPanel.get(), 0), "+" + ReturnNum(levelRewardCost));
  SetLabel(Child(RewardPanel.get(), 1), "Level Reward");
  OpenPanel(kRewardDialog);
  levelRewardOpened = true;
}

void GameController::OpenWelcome(std::int32_t totalSec) {
  if (levelRewardOpened) return;  // a pending level reward wins
  const std::int64_t cap = 3600LL * sv.level + 10800;
  const std::int64_t away = std::clamp<std::int64_t>(totalSec, 0, cap);
  // 1000 coins per three hours away.
  levelRewardCost = static_cast<std::int32_t>(std::floor(static_cast<float>(away * 1000) / 10800.0f));
  if (away <= 80 || levelRewardCost < 1) return;
  SetLabel(Child(RewardPanel.get(), 0), "+" + ReturnNum(levelRewardCost));
  SetLabel(Child(RewardPanel.get(), 1), "Welcome Back!");
  OpenPanel(kRewardDialog);
  welcomeBackOpened = true;
}

// Paid by a rewarded video: Rewardx3 comes back from the placement once it
// has been watched. With no video ready the dialog stays as it is.
void GameController::Getx3() {
  if (AdController* ads = adController.get()) ads->ShowRewardedAdLevelReward();
}

void GameController::Rewardx3() {
  sv.coins = static_cast<std::int32_t>(std::min<std::int64_t>(
      sv.coins + 3LL * levelRewardCost, std::numeric_limits<std::int32_t>::max()));
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);
  SavePrefs();
  UpdateButtons();
  ClosePanel();
  CloseRewardDialog();
  levelRewardOpened = false;
  welcomeBackOpened = false;
}

void GameController::CloseReward() {
  ClosePanel();
  CloseRewardDialog();
  sv.coins = static_cast<std::int32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(sv.coins) + levelRewardCost,
                             std::numeric_limits<std::int32_t>::max()));
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);
  SavePrefs();
  UpdateButtons();
  // Only after a level reward: the welcome back closes without an ad.
  if (levelRewardOpened)
    if (AdController* ads = adController.get()) ads->ShowInterstitialAd();
  levelRewardOpened = false;
  welcomeBackOpened = false;
}

// ClosePanel leaves everything as it is during most tutorial steps, which
// would leave the reward dialog up after it has paid, and every further
// press of its button would pay again. The dialog is therefore closed here
// at any step, with the bottom bar it hid.
void GameController::CloseRewardDialog() {
  GameObject* dialog = RewardPanel ? RewardPanel->parent() : nullptr;
  if (!dialog || !dialog->activeSelf()) return;
  dialog->SetActive(false);
  Show(LocationsButton, true);
  if (sv.tutorial > TutorialStep::OpenStaff) {
    Show(BoosterPanelParent, true);
    UpdateBooster();
  }
  if (sv.tutorial > TutorialStep::OpenStaff && sv.boosterTime > 0) Show(TimerPanel, true);
}

void GameController::Settings() {
  scene::PlayState(SettingsAnimator ? SettingsAnimator->gameObject() : nullptr,
                   settingsOpened ? "SettingsClose" : "SettingsOpen");
  settingsOpened = !settingsOpened;
}

void GameController::Music() {
  sv.music = !sv.music;
  SavePrefs();
  if (AudioSource* m = MusicTheme.get()) m->SetMute(!sv.music);
  Show(MusicNo, !sv.music);
}

void GameController::Vibro() {
  sv.vibro = !sv.vibro;
  SavePrefs();
  Show(VibroNo, !sv.vibro);
}

TimedRoutine GameController::RateUsCoroutine() {
  rateUsCoroutineBool = true;
  while (rateUsTime > 0) {
    co_await WaitSeconds{5};
    rateUsTime -= 5;
    // Stored at every step so that the time left survives a restart.
    if (PrefsStore* p = Ctx().services.prefs.get()) p->SetInt(kRateUsTimeKey, rateUsTime);
  }
  Show(RateUsPanel, true);
}

void GameController::RateUpNo() {
  Show(RateUsPanel, false);
  rateUsTime = kRateUsDelay;
  if (PrefsStore* p = Ctx().services.prefs.get()) p->SetInt(kRateUsTimeKey, kRateUsDelay);
  StartRoutine(RateUsCoroutine());
}

void GameController::RateUpYes() {
  Context& ctx = Ctx();
  if (PrefsStore* p = ctx.services.prefs.get()) {
    p->SetInt(kRateUsKey, 1);
    p->DeleteKey(kRateUsTimeKey);
  }
  Show(RateUsPanel, false);
  // The store page is a build setting; the link opener takes web addresses only.
  const std::string& storeUrl = ctx.app.settings.storeUrl;
  if (storeUrl.empty()) {
    LogWarning("No store page is set (storeUrl); the rate-us link was not opened");
    return;
  }
  if (LinkOpener* links = ctx.services.links.get())
    if (!links->Open(storeUrl)) LogWarning("The store page link is not a web address");
}

}  // namespace busker
