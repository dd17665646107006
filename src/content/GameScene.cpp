#include <string>

#include "ads/AdController.h"
#include "content/Content.h"
#include "content/ShopContent.h"
#include "content/UiBuild.h"
#include "content/UiTheme.h"
#include "content/BarFillSlide.h"
#include "content/CoinCounter.h"
#include "content/WorldContent.h"
#include "attribution/AttributionController.h"
#include "core/GameController.h"
#include "core/SaveNotice.h"
#include "events/AfkController.h"
#include "events/AutoTap.h"
#include "events/Booster.h"
#include "events/DailyReminders.h"
#include "events/PlayerStatistics.h"
#include "events/SpecialOffer.h"
#include "events/StreetQuestions.h"
#include "events/SuperCitizenEvent.h"
#include "crosspromo/CorvaneMore.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/SoundLibrary.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RectMask2D.h"
#include "world/CupController.h"
#include "world/MusicPlayer.h"
#include "world/PlayerController.h"
#include "world/ScreenPointer.h"
#include "world/SoundController.h"
#include "world/ZoomController.h"

// The game scene: camera with the game controller, the performer's corner
// with its cup, the sound objects and the screen overlay. Objects held in a
// field of the game controller are named after the field, so scripts and
// tests find them by that name. The street itself comes from the "Ways N" and
// "Level N" templates at start-up.

namespace busker {

using namespace ui;

namespace {

// The cross-promotion object (made before the game controller, so the panel
// wakes first and the controller's first Play is not undone by its enabling)
// goes under the canvas: its first child is the rectangle the start-up lays
// out, whose first child is the panel the cycle shows and hides. The panel is
// a video screen with the promoted app's title over it and its button below;
// a tap anywhere on it opens the promoted app.
void BuildCrossPromo(Scene& s, GameController& gc, GameObject* canvasObject) {
  const glm::vec2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
  GameObject* crossPromo = gc.CrossPromo.get();
  auto* more = crossPromo->GetComponent<CorvaneMore>();
  crossPromo->SetParent(canvasObject);
  RectTransform& whole = crossPromo->MakeRect();
  whole.anchorMin = {0, 0};
  whole.anchorMax = {1, 1};
  whole.sizeDelta = {0, 0};
  GameObject* holder = Rect(s, "CrosspromoPanel", crossPromo, top, {0, -94}, {160, 90});
  gc.CrosspromoPanel = holder;
  // Hangs below the top bar, clear of the coin and level pills.
  GameObject* panel = Rect(s, "Panel", holder, centre, {0, -61}, {172, 146});
  ui::Picture(panel, "panel", UiTheme::kPanel);
  panel->AddComponent<Animator>()->controller = PanelAnimations();
  Press<CorvaneMore>(panel, more, [](CorvaneMore& m) { m.Click(); });
  GameObject* screen = Rect(s, "CrossPromoPlayer", panel, top, {0, -73}, {160, 90});
  // The video's picture stands dark until the first frame arrives.
  if (!Ctx().sprites.Has(CorvaneMore::kVideoTexture))
    Ctx().sprites.Register(CorvaneMore::kVideoTexture, 1, 1, {0, 0, 0, 255});
  Image* video = ui::Picture(screen, CorvaneMore::kVideoTexture);
  video->raycastTarget = false;
  screen->SetActive(false);
  more->CrossPromoPlayer = video;
  more->GameTitle = Text(s, "GameTitle", panel, top, {0, -14}, {150, 20}, 14);
  more->GameTitle->bold = true;
  GameObject* button = Rect(s, "ButtonPanel", panel, bottom, {0, 16}, {120, 24});
  ui::Picture(button, "pill", UiTheme::kButtonBuy)->raycastTarget = false;
  more->ButtonTitle = Text(s, "ButtonTitle", button, centre, {0, 0}, {116, 24}, 15);
  more->ButtonTitle->bold = true;
  panel->SetActive(false);
}

void BuildOverlay(Scene& s, GameController& gc) {
  const glm::vec2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
  GameObject* canvasObject = s.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->sortOrder = 1;

  // Top bar: the coin counter and the level with its bar, each on a pill.
  GameObject* topBar = Rect(s, "TopPanel", canvasObject, top, {0, -40}, {540, 80});
  ui::Picture(Rect(s, "CoinPill", topBar, {0, 0.5f}, {112, -2}, {190, 50}), "pill", UiTheme::kTopPill);
  GameObject* coinIcon = Rect(s, "CoinIcon", topBar, {0, 0.5f}, {40, -2}, {50, 50});
  ui::Picture(coinIcon, "coin_icon");
  // The wallet as the game writes it; the player sees the counter beside it,
  // which counts up to the same amount.
  gc.CoinText = Text(s, "CoinText", topBar, {0, 0.5f}, {148, -2}, {150, 40}, 28);
  gc.CoinText->align = Label::Align::Left;
  gc.CoinText->bold = true;
  gc.CoinText->SetEnabled(false);  // kept, not drawn
  Label* shown = Text(s, "CoinCounter", topBar, {0, 0.5f}, {148, -2}, {150, 40}, 28);
  shown->align = Label::Align::Left;
  shown->bold = true;
  shown->gameObject()->MakeRect().pivot = {0, 0.5f};  // swells from its left edge, by the icon
  shown->gameObject()->MakeRect().anchoredPosition.x = 73;
  auto* counter = shown->gameObject()->AddComponent<CoinCounter>();
  counter->gc = &gc;
  counter->shown = shown;
  counter->pulse[0] = coinIcon;
  counter->pulse[1] = shown->gameObject();
  ui::Picture(Rect(s, "LevelPill", topBar, {1, 0.5f}, {-128, -2}, {236, 56}), "pill", UiTheme::kTopPill);
  gc.LevelText = Text(s, "LevelText", topBar, {1, 0.5f}, {-128, 11}, {200, 24}, 18);
  gc.LevelText->bold = true;
  GameObject* levelPanel = Rect(s, "LevelProgressPanel", topBar, {1, 0.5f}, {-128, -13}, {201, 14});
  ui::Picture(levelPanel, "bar_bg", UiTheme::kBarBack);
  // The fill slides in from the left by its own width, 100.5 units from empty
  // to full; its picture, as wide as the bar, follows at twice the pace and is
  // seen only inside the bar.
  levelPanel->AddComponent<RectMask2D>();
  GameObject* levelFill = Rect(s, "LevelProgress", levelPanel, centre, {-100.5f, 0}, {100.5f, 14});
  GameObject* levelPicture = Rect(s, "Fill", levelFill, centre, {-100.5f, 0}, {201, 14});
  ui::Picture(levelPicture, "bar_fill", UiTheme::kLevelFill);
  auto* slide = levelFill->AddComponent<BarFillSlide>();
  slide->picture = levelPicture;
  slide->travel = 100.5f;
  slide->frame = 201;
  gc.LevelProgressPanel = levelPanel;
  gc.LevelProgress = levelFill;
  GameObject* levelUp = Rect(s, "LevelUp", topBar, {1, 0.5f}, {-128, -2}, {200, ui::kTouch});
  ui::Picture(levelUp, "button_levelup", UiTheme::kLevelUp);
  GameController* g = &gc;
  levelUp->AddComponent<Button>()->AddListener([w = Weak<GameController>(g)] {
    if (GameController* c = w.get()) c->NextLevel();
  });
  ui::Picture(Rect(s, "Icon", levelUp, {0, 0.5f}, {26, 2}, {28, 28}), "arrow_up");
  Text(s, "Text", levelUp, centre, {14, 2}, {140, 30}, 22, "Level up!")->bold = true;
  // Under the button, pointing up at it with its tip on the lower edge.
  GameObject* hint = Rect(s, "Hint", levelUp, {0.5f, 0}, {0, 6}, {56, 56});
  hint->MakeRect().pivot = {0.5f, 1.0f};
  ui::Picture(hint, "finger_up");
  hint->SetActive(false);
  levelUp->SetActive(false);
  gc.LevelUp = levelUp;

  // The badge with the coins waiting in the cup, on the pavement just below
  // it, clear of the performer.
  GameObject* collect = Rect(s, "CollectCoins", canvasObject, centre, {-52, -128}, {96, 40});
  ui::Picture(collect, "badge", UiTheme::kBadge);
  ui::Picture(Rect(s, "CollectCoinsIcon", collect, {0, 0.5f}, {18, 0}, {28, 28}), "coin_icon")->raycastTarget = false;
  gc.CollectCoinsText = Text(s, "CollectCoinsText", collect, centre, {12, 0}, {64, 40}, 22, "0");
  gc.CollectCoinsText->bold = true;
  collect->SetActive(false);
  gc.CollectCoins = collect;

  // Bottom bar.
  GameObject* bot = Rect(s, "BotPanel", canvasObject, bottom, {0, 40}, GameCatalogue::kBottomBarSize);
  ui::Picture(bot, "bottom_bar", UiTheme::kBottomBar);
  gc.BotPanel = bot;
  gc.BotRightPanel = Rect(s, "BotRightPanel", bot, {1, 0}, {-50, 50}, {100, 100});
  BuildCrossPromo(s, gc, canvasObject);

  GameObject* boosterParent = Rect(s, "BoosterPanelParent", canvasObject, {0, 0.5f}, {50, 120}, {90, 90});
  GameObject* booster = Rect(s, "BoosterPanel", boosterParent, centre, {0, 0}, {90, 90});
  ui::Picture(booster, "booster");
  gc.BoosterPanelParent = boosterParent;
  gc.BoosterPanel = booster;

  GameObject* autoTap = Rect(s, "AutoTapButtonPanel", canvasObject, {0, 0.5f}, {50, 20}, {90, 90});
  ui::Picture(autoTap, "autotap", {1, 0.7137255f, 0.7137255f, 1});
  autoTap->SetActive(false);
  gc.AutoTapButtonPanel = autoTap;

  // Settings: the crossed-out icons of the music and vibration switches.
  GameObject* settings = Rect(s, "Settings", canvasObject, {1, 1}, {-40, -250}, {60, 200});
  gc.SettingsAnimator = settings->AddComponent<Animator>();
  // Each switch a finger-sized hit area round its icon and crossed-out mark.
  GameObject* musicIcon = Rect(s, "MusicIcon", settings, top, {0, -44}, {ui::kTouch, ui::kTouch});
  ui::Picture(Rect(s, "Icon", musicIcon, centre, {0, 0}, {50, 50}), "music");
  GameObject* musicNo = Rect(s, "MusicNo", musicIcon, centre, {0, 0}, {50, 50});
  ui::Picture(musicNo, "crossed");
  musicNo->SetActive(false);
  gc.MusicNo = musicNo;
  GameObject* vibroIcon = Rect(s, "VibroIcon", settings, top, {0, -124}, {ui::kTouch, ui::kTouch});
  ui::Picture(Rect(s, "Icon", vibroIcon, centre, {0, 0}, {50, 50}), "vibro");
  GameObject* vibroNo = Rect(s, "VibroNo", vibroIcon, centre, {0, 0}, {50, 50});
  ui::Picture(vibroNo, "crossed");
  vibroNo->SetActive(false);
  gc.VibroNo = vibroNo;

  // The super citizen's dialog; its inner panel carries the animator.
  GameObject* super = Rect(s, "SuperPanel", canvasObject, centre, {0, 0}, {540, 960});
  ui::Picture(super, "dim", UiTheme::kDim);
  GameObject* superInner = Rect(s, "Panel", super, centre, {0, 0}, {420, 300});
  ui::Picture(superInner, "panel", UiTheme::kPanel);
  superInner->AddComponent<Animator>()->controller = PanelAnimations();
  gc.SuperText = Text(s, "SuperText", superInner, centre, {0, 20}, {300, 60}, 36);
  super->SetActive(false);
  gc.SuperPanel = super;

  GameObject* rateUs = Rect(s, "RateUsPanel", canvasObject, centre, {0, 0}, {420, 300});
  ui::Picture(rateUs, "panel", UiTheme::kPanel);
  rateUs->SetActive(false);
  gc.RateUsPanel = rateUs;

  // The note that progress is not being saved, or is again: a strip below the
  // top bar and the settings gear, where it hides no button.
  GameObject* noticeObject = Rect(s, "SaveNotice", canvasObject, top, {0, -215}, {460, 76});
  auto* notice = noticeObject->AddComponent<SaveNotice>();
  GameObject* noticePanel = Rect(s, "Panel", noticeObject, centre, {0, 0}, {460, 76});
  ui::Picture(noticePanel, "panel", UiTheme::kPanel)->raycastTarget = false;
  notice->NoticeText = Text(s, "NoticeText", noticePanel, centre, {0, 0}, {430, 66}, 18);
  notice->Panel = noticePanel;
  noticePanel->SetActive(false);

  // Its anchored point is the fingertip: the hand hangs above what it marks.
  GameObject* finger2 = Rect(s, "Finger2", canvasObject, bottom, {-140.32f, 36}, {56, 56});
  finger2->MakeRect().pivot = {0.5f, 0.0f};
  ui::Picture(finger2, "finger");
  finger2->AddComponent<ScreenPointer>();
  finger2->SetActive(false);
  gc.Finger2 = finger2;
}

void BuildCorner(Scene& s, GameController& gc) {
  gc.WaysTransform = s.CreateObject("WaysTransform");

  for (int i = 0; i < 2; ++i) {
    GameObject* fx = s.CreateObject("SalutEffects[" + std::to_string(i) + "]");
    fx->transform.localPosition = {i == 0 ? -2.0f : 2.0f, 2.5f, 1.5f};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 60;
    ps->palette = {{1, 0.3f, 0.3f, 1}, {1, 0.9f, 0.2f, 1}, {0.3f, 0.7f, 1, 1}};
    gc.SalutEffects.emplace_back(ps);
  }
}

void BuildSound(Scene& s, GameController& gc) {
  GameObject* soundObject = s.CreateObject("SoundController");
  auto* sound = soundObject->AddComponent<SoundController>();
  sound->Sounds = s.CreateObject("Sounds", soundObject);
  sound->gc = &gc;
  // Each clip carries its length, so an effect object lives exactly as long as it sounds.
  auto clip = [](const std::string& name) {
    const SoundLibrary::Clip* c = Ctx().sounds.Find(name);
    return AudioClip{name, c ? c->length() : 1.0f};
  };
  sound->coinClips = {clip("coin_1"), clip("coin_2"), clip("coin_3")};
  sound->clickClip = clip("click");
  sound->longCrowdClips = {clip("crowd_long_1"), clip("crowd_long_2")};
  sound->shortCrowdClips = {clip("crowd_short_1"), clip("crowd_short_2")};
  sound->upgradeClips = {clip("upgrade_1"), clip("upgrade_2"), clip("upgrade_3")};
  gc.sc = sound;

  // The music: the object made first keeps playing over reloads.
  GameObject* music = s.CreateObject("Music");
  music->tag = "music";
  music->AddComponent<MusicPlayer>();
  auto* src = music->AddComponent<AudioSource>();
  src->clip = "music";
  src->loop = true;
  src->playOnAwake = true;
  src->volume = 0.5f;
}

// The camera rig: its parent sets the zoom's depth axis (see WorldContent.h).
GameObject* BuildCameraRig(Scene& s) {
  using namespace world_content;
  const glm::quat tilt = EulerDegrees(kCameraTilt, 0, 0);
  GameObject* rig = s.CreateObject("CameraRig");
  rig->transform.localPosition = kCameraTarget - tilt * glm::vec3(0, 0, kRigDistance);
  rig->transform.localRotation = tilt;
  GameObject* cam = s.CreateObject("Main Camera", rig);
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, kCameraDepth};
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = kCameraFieldOfView;
  c->farClip = 250;
  cam->AddComponent<ZoomController>()->z = kCameraDepth / ZoomController::kMaxDepth;
  return cam;
}

}  // namespace

void BuildGameScene(Scene& s) {
  Context& ctx = Ctx();
  GameObject* crossPromo = s.CreateObject("CrossPromo");
  crossPromo->AddComponent<CorvaneMore>();
  s.CreateObject("AttributionController")->AddComponent<AttributionController>();
  GameObject* camObject = BuildCameraRig(s);
  // Its start-up runs once the whole scene is built and its references set.
  auto* gc = camObject->AddComponent<GameController>();
  // The timed events beside it; the welcome-back check wakes after its start-up.
  camObject->AddComponent<Booster>();
  camObject->AddComponent<AutoTap>();
  camObject->AddComponent<StreetQuestions>();
  camObject->AddComponent<SpecialOffer>();
  camObject->AddComponent<SuperCitizenEvent>();
  camObject->AddComponent<DailyReminders>();
  camObject->AddComponent<PlayerStatistics>();
  camObject->AddComponent<AfkController>();
  gc->CrossPromo = crossPromo;
  GameObject* money = s.CreateObject("MoneyTransform", camObject);
  money->transform.localPosition = {-0.45f, 1.0f, 2.0f};
  gc->MoneyTransform = money;
  gc->CoinPartPrefab = ctx.resources.Load("CoinPart");

  // The ad placements sit beside the controller; it holds them, they pay it.
  GameObject* adObject = s.CreateObject("AdController");
  auto* ads = adObject->AddComponent<AdController>();
  ads->gc = gc;
  gc->adController = ads;

  BuildCorner(s, *gc);
  BuildSound(s, *gc);
  BuildOverlay(s, *gc);
  world_content::BuildStreetActors(s, *gc, s.Find("Canvas"));
  BuildShopContent(s, *gc);
}

}  // namespace busker
