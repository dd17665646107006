#pragma once
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Connection.h"
#include "platform/Weak.h"

namespace busker {

class GameController;
class MediationAdapter;

// The game's ad placements, beside the game controller in the game scene.
// On start it installs the ad layer (once per process: a scene reload finds
// it installed). A rewarded placement freezes the game (time scale 0, sounds
// paused), shows the ad, and pays its reward through the game controller once
// per view when the SDK grants it; a closed ad or a display failure only lets
// the game go on. Interstitials are paced in game time, so the wait stands
// still while an ad is on screen: 120 s after an interstitial, at least 60 s
// after any granted reward. The only code that changes the time scale.
class AdController : public Component {
 public:
  Weak<GameController> gc;
  bool canShowInterstitialBool = true;
  float canShowInterstitialFloat = 0;  // seconds of game time
  bool inited = false;

  // What the timed events' placements pay (booster, auto-tap, question, ad
  // offer, super citizen): the game controller operation of each event,
  // called when its ad was watched. The events set them; one left empty pays
  // nothing, though the view still paces the interstitials and resumes.
  struct EventRewards {
    std::function<void(GameController&)> StartBooster;
    std::function<void(GameController&)> GetRewardAutoTap;
    std::function<void(GameController&)> GetRewardQuestion;
    std::function<void(GameController&)> GetRewardAdOffer;
    std::function<void(GameController&)> SuperGetReward;
  };
  EventRewards eventRewards;

  void Start() override;
  void Update() override;

  void Init();
  void Pause(bool pause);
  void OnClosed();
  bool ChechRewardedAd();
  bool ChechInterstitialAd();
  void ShowBannerAd();
  void HideBannerAd();

  // Rewarded placements.
  void ShowRewardedAdSkill();
  void ShowRewardedAdEquipment();
  void ShowRewardedAdImprovement();
  void ShowRewardedAdPersonal();
  void ShowRewardedAdLevelReward();
  void ShowRewardedAdBooster();
  void ShowRewardedAdAutoTap();
  void ShowRewardedQuestion();
  void ShowRewardedAdOffer();
  void ShowRewardedAdSuper();
  // The interstitial placement.
  void ShowInterstitialAd();

  // Reward operations, run when the ad layer reports the reward.
  void GetRewardSkill();
  void GetRewardEquipment();
  void GetRewardImprovement();
  void GetRewardPersonal();
  void GetRewardLevelReward();
  void GetRewardBooster();
  void GetRewardAutoTap();
  void GetRewardQuestion();
  void GetRewardAdOffer();
  void GetRewardSuper();
  void GetRewardInterstitial();

 private:
  using RewardOperation = void (AdController::*)();
  void ShowRewarded(RewardOperation reward);
  void PayReward(const std::function<void(GameController&)>& grant);
  void Subscribe(MediationAdapter& adapter);
  Connection displayFailed_;
};

}  // namespace busker
