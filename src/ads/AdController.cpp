#include "ads/AdController.h"

#include <string>

#include "ads/Ads.h"
#include "ads/MediationAdapter.h"
#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "world/SoundController.h"

namespace busker {

namespace {

constexpr float kWaitAfterReward = 60;
constexpr float kWaitAfterInterstitial = 120;

// A setting the ad layer needs; its form was checked when the settings were
// read, and its value is never written anywhere.
bool Given(const std::string& value, const char* name) {
  if (value.empty()) LogWarning(std::string("Ads are off: the setting ") + name + " is not set");
  return !value.empty();
}

}  // namespace

void AdController::Start() {
  Init();
  canShowInterstitialBool = true;
  canShowInterstitialFloat = 0;
}

void AdController::Init() {
  // The layer lives for the whole process: a reload of the scene finds it
  // installed and connected, and a second adapter would initialise the SDK
  // again and answer its events twice.
  std::shared_ptr<Ads::IAdsMediation> installed = Ads::mediation();
  if (!installed) {
    const BuildSettings& settings = Ctx().app.settings;
    // Each one missing is named, not just the first.
    const bool key = Given(settings.adSdkKey, "adSdkKey");
    const bool interstitial = Given(settings.interstitialUnitId, "interstitialUnitId");
    const bool rewarded = Given(settings.rewardedUnitId, "rewardedUnitId");
    if (!(key && interstitial && rewarded)) return;
    std::vector<MediationAdapter::AdUnit> units{{AdType::Interstitial, settings.interstitialUnitId},
                                                {AdType::RewardedVideo, settings.rewardedUnitId}};
    installed = std::make_shared<MediationAdapter>(settings.adSdkKey, true, units);
    Ads::Init(installed);
  }
  if (auto* adapter = dynamic_cast<MediationAdapter*>(installed.get())) Subscribe(*adapter);
  inited = true;
}

void AdController::Subscribe(MediationAdapter& adapter) {
  // A display failure calls none of the show's callbacks; the game the
  // placement froze goes on here.
  displayFailed_ = adapter.adDisplayFailed.Add(this, [this](AdType) { Pause(false); });
}

void AdController::Update() {
  if (canShowInterstitialBool) return;
  if (canShowInterstitialFloat > 0)
    canShowInterstitialFloat -= Ctx().time.deltaTime;
  else
    canShowInterstitialBool = true;
}

void AdController::Pause(bool pause) {
  Ctx().time.timeScale = pause ? 0.0f : 1.0f;
  try {
    GameController* g = gc.get();
    SoundController* s = g ? g->sc.get() : nullptr;
    if (s) s->PauseAll(pause);
  } catch (...) {
    // The time scale is what keeps the game still; the sound is a nicety.
  }
}

void AdController::OnClosed() { Pause(false); }

bool AdController::ChechRewardedAd() { return inited && Ads::Loaded(AdType::RewardedVideo); }

bool AdController::ChechInterstitialAd() {
  return inited && canShowInterstitialBool && Ads::Loaded(AdType::Interstitial);
}

void AdController::ShowBannerAd() { Ads::Show(AdType::Banner); }
void AdController::HideBannerAd() { Ads::HideBanner(); }

void AdController::ShowRewarded(RewardOperation reward) {
  if (!inited || !Ads::Loaded(AdType::RewardedVideo)) return;
  Pause(true);
  // One payment per view, however many reward events the SDK sends for it.
  auto paid = std::make_shared<bool>(false);
  Weak<AdController> self(this);
  Ads::Show(
      AdType::RewardedVideo,
      [self, paid, reward] {
        if (*paid) return;
        *paid = true;
        if (AdController* c = self.get()) (c->*reward)();
      },
      [self] {
        if (AdController* c = self.get()) c->Pause(false);
      });
}

void AdController::ShowRewardedAdSkill() { ShowRewarded(&AdController::GetRewardSkill); }
void AdController::ShowRewardedAdEquipment() { ShowRewarded(&AdController::GetRewardEquipment); }
void AdController::ShowRewardedAdImprovement() { ShowRewarded(&AdController::GetRewardImprovement); }
void AdController::ShowRewardedAdPersonal() { ShowRewarded(&AdController::GetRewardPersonal); }
void AdController::ShowRewardedAdLevelReward() { ShowRewarded(&AdController::GetRewardLevelReward); }
void AdController::ShowRewardedAdBooster() { ShowRewarded(&AdController::GetRewardBooster); }
void AdController::ShowRewardedAdAutoTap() { ShowRewarded(&AdController::GetRewardAutoTap); }
void AdController::ShowRewardedQuestion() { ShowRewarded(&AdController::GetRewardQuestion); }
void AdController::ShowRewardedAdOffer() { ShowRewarded(&AdController::GetRewardAdOffer); }
void AdController::ShowRewardedAdSuper() { ShowRewarded(&AdController::GetRewardSuper); }

void AdController::ShowInterstitialAd() {
  if (!inited || !canShowInterstitialBool || !Ads::Loaded(AdType::Interstitial)) return;
  Pause(true);
  Weak<AdController> self(this);
  Ads::Show(
      AdType::Interstitial,
      [self] {
        if (AdController* c = self.get()) c->GetRewardInterstitial();
      },
      [self] {
        if (AdController* c = self.get()) c->Pause(false);
      });
}

void AdController::PayReward(const std::function<void(GameController&)>& grant) {
  try {
    if (GameController* g = gc.get(); g && grant) grant(*g);
  } catch (...) {
    // A fault in the grant must not leave the game frozen or the pacing stuck.
  }
  canShowInterstitialBool = false;
  if (canShowInterstitialFloat < kWaitAfterReward) canShowInterstitialFloat = kWaitAfterReward;
  Pause(false);
}

void AdController::GetRewardSkill() {
  PayReward([](GameController& g) { g.GetSkill(g.skillFreeNumVAL); });
}
void AdController::GetRewardEquipment() {
  PayReward([](GameController& g) { g.GetEquipment(g.equipmentFreeNumVAL); });
}
void AdController::GetRewardImprovement() {
  PayReward([](GameController& g) { g.GetImprovement(g.improvementFreeNumVAL); });
}
void AdController::GetRewardPersonal() {
  PayReward([](GameController& g) { g.GetPersonal(g.personalFreeNumVAL); });
}
void AdController::GetRewardLevelReward() {
  PayReward([](GameController& g) { g.Rewardx3(); });
}
void AdController::GetRewardBooster() { PayReward(eventRewards.StartBooster); }
void AdController::GetRewardAutoTap() { PayReward(eventRewards.GetRewardAutoTap); }
void AdController::GetRewardQuestion() { PayReward(eventRewards.GetRewardQuestion); }
void AdController::GetRewardAdOffer() { PayReward(eventRewards.GetRewardAdOffer); }
void AdController::GetRewardSuper() { PayReward(eventRewards.SuperGetReward); }

void AdController::GetRewardInterstitial() {
  try {
    if (GameController* g = gc.get()) g->ClosePanel();
  } catch (...) {
  }
  canShowInterstitialBool = false;
  canShowInterstitialFloat = kWaitAfterInterstitial;
  Pause(false);
}

}  // namespace busker
