#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameCatalogue.h"
#include "core/Save.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Weak.h"
#include "world/PlayerPose.h"

namespace busker {

class AdController;
class Animator;
class AutoTap;
class Booster;
class DailyReminders;
class PlayerStatistics;
class SpecialOffer;
class StreetQuestions;
class SuperCitizenEvent;
class AudioSource;
class Button;
class Image;
class Label;
class MeshRenderer;
class ParticleSystem;
class PlayerController;
class SoundController;
class SpriteRenderer;
class WayController;

// The hub of the game, on the main camera's object. It owns the record `sv`
// and every run-time flag of the events, runs the start-up when the game scene
// is built (Awake, so the scene's references are all set and every later
// Start sees a loaded record), handles world taps once per frame, and keeps
// the books of the coins: thrown into the cup, waiting there, collected into
// the wallet. The record is saved after every change that matters.
//
// Scene references are weak: content sets them while building the scene.
// Objects referenced by a field are named after the field in the scene.
class GameController : public Component {
 public:
  GameController();

  // ---- the record ----
  Save sv;

  // ---- run-time state: coins and level ----
  std::vector<Weak<GameObject>> Coins;        // thrown coins lying in the cup
  std::vector<std::int32_t> COLLECTED_COINS;  // values waiting in the cup, landing order
  std::int32_t COLLECTED_COINS_COUNT = 0;
  glm::vec3 collectedCoinsPos{0};
  std::vector<Weak<WayController>> ways;
  Weak<Camera> cam;
  Ray ray;
  std::vector<RaycastHit> hits;
  bool levelUpFingerCoroutineEject = false;
  bool isScreenWide = false;

  // ---- run-time state of the shop, the dialogs and the events ----
  std::int32_t skillFreeNum = -1, equipmentFreeNum = -1, improvementFreeNum = -1,
               personalFreeNum = -1;
  std::int32_t skillFreeNumVAL = -1, equipmentFreeNumVAL = -1, improvementFreeNumVAL = -1,
               personalFreeNumVAL = -1;
  bool checkAdBool = false;
  std::int32_t levelRewardCost = 0;
  bool levelRewardOpened = false;
  bool welcomeBackOpened = false;
  bool settingsOpened = false;
  std::int32_t rateUsTime = 300;
  bool rateUsCoroutineBool = false;
  std::int32_t tutorialCitizenWalking = 0;
  // The street's side of the super citizen: armed for the next citizen a way
  // makes, waiting for the player's word, and that word. The street reads
  // them here, where it already holds the hub.
  bool superCitizen = false;
  bool superWaiting = false;
  bool superDecision = false;

  // ---- the timed events, components on this object that own their state ----
  Weak<Booster> booster;
  Weak<AutoTap> autoTap;
  Weak<StreetQuestions> questions;
  Weak<SpecialOffer> specialOffer;
  Weak<SuperCitizenEvent> superEvent;
  Weak<DailyReminders> reminders;
  Weak<PlayerStatistics> statistics;  // the player's own counters, beside the record
  std::vector<PlayerPose> actionList;  // owned performances in playing order
  std::int32_t actionNum = 0;
  bool peopleCreatingFast = false;

  // ---- scene references: street and coins ----
  Weak<GameObject> WaysTransform;
  Weak<GameObject> CoinEndPos;     // where thrown coins land in the cup
  Weak<GameObject> MoneyTransform; // the coin counter collected coins fly to
  Weak<GameObject> CupTransform;
  Template CoinPartPrefab;
  std::vector<Weak<ParticleSystem>> SalutEffects;
  Weak<GameObject> Player;
  Weak<SoundController> sc;
  Weak<PlayerController> pc;
  Weak<AdController> adController;
  Weak<GameObject> CrossPromo;
  Weak<AudioSource> MusicTheme;

  // ---- scene references: bottom bar, counters, level bar ----
  Weak<GameObject> BotPanel;
  Weak<GameObject> BotRightPanel;
  Weak<GameObject> CrosspromoPanel;
  Weak<Label> CoinText;
  Weak<Label> LevelText;
  Weak<GameObject> CollectCoins;  // badge over the cup
  Weak<Label> CollectCoinsText;
  Weak<GameObject> LevelProgress;  // fill of the level bar
  Weak<GameObject> LevelProgressPanel;
  Weak<GameObject> LevelUp;  // child 2: the level-up hint

  // ---- scene references: energy, settings, tutorial pointers ----
  Weak<GameObject> IndicatorPanel;
  Weak<GameObject> HP_Bar_Progress;  // two levels up: the energy bar group
  Weak<SpriteRenderer> HP_Bar_ProgressImage;  // the bar's sprites, coloured by the energy
  Weak<SpriteRenderer> HP_Bar_ProgressBGImage;
  Weak<GameObject> MusicNo;
  Weak<GameObject> VibroNo;
  Weak<Animator> SettingsAnimator;
  Weak<GameObject> Finger;  // world pointer, made by the tutorial
  Weak<GameObject> Finger2;
  Weak<GameObject> Finger4;
  Weak<GameObject> EnergyTutorialText;

  // ---- scene references: panels and dialogs ----
  Weak<GameObject> SkillsPanel, EquipmentsPanel, ImprovementsPanel, PersonalPanel, LocationsPanel;
  Weak<GameObject> RewardPanel;  // its parent is the reward dialog
  Weak<GameObject> LocationsButton;
  Weak<GameObject> RateUsPanel;
  Weak<GameObject> SuperPanel;  // child 0 carries the animator
  Weak<Label> SuperText;
  Weak<GameObject> QuestionPanel;
  Weak<GameObject> QuestionButton1, QuestionButton2, QuestionButton3;
  Weak<GameObject> QuestionRewardPanel;
  Weak<GameObject> SpecialPanel;
  Weak<Image> SpecialProgress;
  Weak<GameObject> AdOffer;

  // ---- scene references: booster and auto-tap ----
  Weak<GameObject> BoosterPanel;
  Weak<Label> BoosterText;
  Weak<GameObject> BoosterPanelParent;
  Weak<GameObject> TimerPanel;
  Weak<Label> TimerText;
  Weak<GameObject> AutoTapButtonPanel;
  Weak<GameObject> AutoTapPanel;
  Weak<Label> AutoTapTimerText;

  // ---- scene references: shop ----
  std::vector<Weak<Button>> Skills, Equipments, Improvements, Personal;  // 11, 10, 10, 6
  std::vector<std::string> ButtonSprites;  // 0 buyable, 1 too expensive, 2 locked
  std::vector<Weak<GameObject>> Notifications;  // tab badges
  std::vector<Weak<Button>> Locations;  // 6
  std::vector<std::string> LocationButtonSprites;

  // ---- scene references: owned upgrades in the street ----
  Weak<GameObject> Dog;
  Weak<Animator> DogAnimator;
  Weak<GameObject> Sign, Carton1, Carton2, Laptop, Books, Suitcase, Clock, Trash, Flowers;
  Weak<MeshRenderer> CupMesh;
  std::string CupMaterial;
  Weak<ParticleSystem> Effect_Dog, Effect_Sign, Effect_Cup, Effect_Carton, Effect_Laptop,
      Effect_Books, Effect_Suitcase, Effect_Clock, Effect_Trash, Effect_Flowers, Effect_Tramp;
  Weak<GameObject> TrampMesh;
  std::vector<std::string> SkinTextures;
  std::vector<Weak<GameObject>> Hats, HairCuts;
  Weak<GameObject> Beard, Glasses;

  // ---- bubble pictures ----
  std::vector<std::string> EmojiTrampActionSprites, EmojiTrampStaySprites, EmojiTrampSleepSprites,
      EmojiCitizenStaySprites, EmojiCitizenActionSprites, EmojiCitizenDanceSprites,
      EmojiCitizenGuitarSprites, EmojiCitizenSportSprites, EmojiCitizenFocusSprites,
      EmojiCitizenSingSprites, EmojiCitizenBallSprites, EmojiCitizenYogaSprites,
      EmojiCitizenViolinSprites, EmojiCitizenParkourSprites, EmojiCitizenGymnasticsSprites,
      EmojiCitizenMimeSprites;

  // ---- engine hooks ----
  void Awake() override;   // the start-up sequence
  void Update() override;  // tap handling

  // The game controller of the main camera, or nullptr.
  static GameController* Main();

  // ---- the record ----
  void SavePrefs();
  void Reset();
  void Test();

  // ---- the coin road and the level ----
  void CreateCoin(glm::vec3 startPos, std::int32_t cost);
  void CoinPlus(std::int32_t count);
  void Collect();
  void AddCoin(std::int32_t count);
  void UpdateLevel();
  void NextLevel();

  // ---- economy (reads sv, changes nothing) ----
  std::int32_t GetSkillCost(std::int32_t num) const;
  std::int32_t GetEquipmentsCost(std::int32_t num) const;
  std::int32_t GetImprovementsCost(std::int32_t num) const;
  std::int32_t GetPersonalCost(std::int32_t num) const;
  std::int32_t GetCoinCost(std::int32_t citizenNum) const;
  std::int32_t GetLevelProgressMax() const;
  std::int32_t GetMaxLocation() const;
  bool GetContdition(std::int32_t type, std::int32_t itemNum, std::int32_t conditionNum) const;
  static std::string ReturnNum(std::int32_t n);
  static std::string GetTimeString(std::int32_t sec);
  static std::vector<std::int32_t>& Shuffle(std::vector<std::int32_t>& list);
  static std::vector<float>& ShuffleFloat(std::vector<float>& list);

  // ---- the shop ----
  // Paints every item button, its badge and the free items from the record.
  void UpdateButtons();
  // The same after the wallet alone changed: only the buttons whose state or
  // price moved, and each tab's free item, are painted again.
  void UpdateButtonsForCoins();
  void UpdateSkillCards();
  void UpdatePersonal();
  void UpdateButtonAvialable();
  void BuySkill(std::int32_t itemNum);
  void BuyEquipment(std::int32_t itemNum);
  void BuyImprovements(std::int32_t itemNum);
  void BuyPersonal(std::int32_t itemNum);
  void GetSkill(std::int32_t itemNum);
  void GetEquipment(std::int32_t itemNum);
  void GetImprovement(std::int32_t itemNum);
  void GetPersonal(std::int32_t itemNum);
  void UpdateLocations();
  void ChooseLocation(std::int32_t num);

  // ---- owned upgrades in the street ----
  void UpdateSkills(PlayerPose newPose);
  void UpdateEquipments();
  void UpdateImprovements();
  // The fields a kind of upgrade shows in the street: the object it switches
  // on and the sparkle beside it (null where it has none of its own), and
  // the object's scene name, which its sparkle's carries after "Effect_".
  struct PropFields {
    Weak<GameObject>* object = nullptr;
    Weak<ParticleSystem>* sparkle = nullptr;
    const char* name = "";
  };
  PropFields PropFieldsOf(UpgradeProp kind);

  // ---- panels and dialogs ----
  void OpenPanel(std::int32_t num);
  void ClosePanel();
  TimedRoutine ClosePanelAnim(Weak<GameObject> panel);
  void OpenLevelRewarded(bool isLevelReward);
  void OpenWelcome(std::int32_t totalSec);
  void Getx3();
  void Rewardx3();
  void CloseReward();
  void Settings();
  void Music();
  void Vibro();
  TimedRoutine RateUsCoroutine();
  // The cross-promotion panel's cycle: 90 s hidden, then 15.7 s shown, for
  // ever, in game time so an ad on screen holds it.
  TimedRoutine CrossPromoCoroutine();
  void RateUpYes();
  void RateUpNo();

  // ---- the tutorial ----
  TimedRoutine Tutorial();
  TimedRoutine Tutorial2();
  TimedRoutine Tutorial3();
  void Tutorail4();
  TimedRoutine Tutorial5();
  TimedRoutine LevelUpFingerCoroutine();

  // ---- free upgrades for ads ----
  void CheckFreeButtonForAds(bool q);
  void CheckAllForAds(bool q);
  TimedRoutine CheckAdCoroutine();

  // ---- the timed events, by the names the rest of the game calls ----
  void UpdateBooster();
  void StartBooster();
  void GetRewardAutoTap();
  void StartQuestionAndSpecialCoroutines();
  void GetRewardQuestion();
  void GetRewardAdOffer();
  void SuperCitizen();
  void SuperGetReward();
  void SetupNorification();
  // A street question, the ad offer, the reward dialog or the super citizen's
  // dialog is showing: the timed events hold back while it is.
  bool DialogUp() const;
  // The ad controller is installed and a rewarded video is loaded.
  bool RewardedAdReady() const;
  // The events' ad buttons: asks the matching rewarded placement for an ad;
  // with none ready nothing happens.
  enum class EventAd { Booster, AutoTap, Question, AdOffer, Super };
  void AskRewardedAd(EventAd which);

  // Whether the last start-up had to begin a new record.
  bool startedNewRecord() const { return startedNewRecord_; }

 private:
  void LoadRecord();
  void WireEvents();
  void HandleTap();
  // The shop over the catalogue's tabs: each tab's buttons, the record's
  // levels, an item's price and the tab's free item.
  bool Unlocked(ShopTab tab, std::int32_t item) const;
  const std::vector<Weak<Button>>& ButtonsOf(ShopTab tab) const;
  const std::vector<std::int32_t>& LevelsOf(ShopTab tab) const;
  std::int32_t PriceOf(ShopTab tab, std::int32_t item) const;
  std::int32_t& FreeNumOf(ShopTab tab);
  void Buy(ShopTab tab, std::int32_t itemNum);
  // The owned upgrades of a tab in item order, each as its row says.
  void ShowOwned(ShopTab tab);
  void ShowProp(const CatalogueItem& item);
  void PlaceClock();
  // The sparkle an item's grant plays, or null.
  Weak<ParticleSystem>* GrantSparkleOf(ShopTab tab, std::int32_t itemNum);
  void CloseRewardDialog();
  // Before a change of street: every coin on its way (waiting in the cup, in
  // the air, flying to the counter) goes into the wallet now, since the
  // reload ends them all. Until the reload, coins thrown or collected are
  // paid at once too.
  void PayOutBeforeReload();
  bool leavingStreet_ = false;
  void MarkFreeItem(Button* b);
  void PaintShop(bool whole);
  // What each item button of a buying tab was last painted with; a button
  // painted as the free item is always painted again.
  struct PaintedItem {
    Weak<Button> button;
    std::uint8_t state = 0;
    std::int32_t price = 0;
    bool free = false;
  };
  std::vector<PaintedItem> painted_[4];
  bool startedNewRecord_ = false;
  RoutineHandle levelUpFinger_;  // the one level-up hint routine
};

}  // namespace busker
