// Rewarded and interstitial ads played the way a player meets them: real
// mouse clicks pushed into the window on the free skill, the reward dialog's
// buttons and the test ad's own close button, drawn over the frozen game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "WindowScene.h"
#include "ads/AdController.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ObjectPath.h"
#include "app/WindowLoop.h"
#include "backends/desktop/SimulatedAdMediation.h"
#include "core/GameController.h"
#include "events/AFKTime.h"
#include "platform/LocalClock.h"
#include "platform/Canvas.h"
#include "platform/PrefsStore.h"

namespace busker::test {
namespace {

SimulatedAdMediation* Network() { return dynamic_cast<SimulatedAdMediation*>(Ctx().services.ads.get()); }

class AdPlayer : public Component {
 public:
  bool finished = false;
  std::string failure;
  // What the player saw on the way.
  int skillAfterAd = -1, coinsAfterTriple = -1, interstitialsSeen = 0;
  bool secondCloseShowedNoAd = false, runningAfterDisplayFailure = false;

  void Start() override { StartRoutine(Play()); }

 private:
  static void Click(glm::vec2 p) {
    glm::vec2 screen = Ctx().screen.size;
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    const int x = static_cast<int>(p.x * w / screen.x), y = static_cast<int>((screen.y - p.y) * h / screen.y);
    Uint32 id = CurrentWindowId();
    PushMouse(SDL_MOUSEMOTION, id, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, id, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, id, x, y);
  }
  // Real time throughout: game time stands still while an ad is up.
  TimedRoutine ClickButton(std::string path) {
    GameObject* g = ObjectPath::Resolve(*Ctx().scene, path);
    Canvas* canvas = nullptr;
    for (GameObject* p = g; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
    if (!g || !canvas) {
      failure = "no button " + path;
      co_return;
    }
    Click(canvas->ScreenRect(g, Ctx().screen.size).center());
    co_await WaitRealSeconds{0.1f};
  }
  // Waits for the test ad's close button, then clicks it.
  TimedRoutine WatchAd() {
    SimulatedAdMediation* ads = Network();
    co_await WaitUntil{[ads] { return ads->closable(); }};
    co_await StartRoutine(ClickButton("TestAdClose"));
    co_await WaitUntil{[ads] { return !ads->showing(); }};
    co_await WaitRealSeconds{0.1f};
  }
  TimedRoutine Play() {
    GameController* gc = GameController::Main();
    AdController* ads = gc->adController.get();
    SimulatedAdMediation* network = Network();
    co_await WaitUntil{[gc] { return gc->RewardedAdReady() && gc->checkAdBool; }};
    co_await WaitRealSeconds{0.2f};

    // A free skill for a watched ad.
    co_await StartRoutine(ClickButton("OpenPanel(0)"));
    co_await WaitRealSeconds{0.5f};
    co_await StartRoutine(ClickButton("Skills[0]"));
    if (!network->showing()) failure = "the free skill showed no ad";
    co_await StartRoutine(WatchAd());
    skillAfterAd = gc->sv.skills[0];

    // The level reward tripled through an ad.
    co_await WaitUntil{[gc] { return gc->RewardedAdReady() && gc->checkAdBool; }};
    gc->OpenLevelRewarded(true);
    co_await WaitRealSeconds{0.5f};
    const int before = gc->sv.coins;
    co_await StartRoutine(ClickButton("Getx3"));
    co_await StartRoutine(WatchAd());
    coinsAfterTriple = gc->sv.coins - before;

    // The plain button: an interstitial once the wait after the reward is over.
    ads->canShowInterstitialFloat = 0;
    co_await WaitUntil{[ads] { return ads->ChechInterstitialAd(); }};
    gc->OpenLevelRewarded(true);
    co_await WaitRealSeconds{0.5f};
    co_await StartRoutine(ClickButton("CloseReward"));
    if (network->showing()) {
      ++interstitialsSeen;
      co_await StartRoutine(WatchAd());
    }
    gc->OpenLevelRewarded(true);
    co_await WaitRealSeconds{0.5f};
    co_await StartRoutine(ClickButton("CloseReward"));
    secondCloseShowedNoAd = !network->showing();

    // A display failure leaves the game running.
    co_await WaitUntil{[gc] { return gc->RewardedAdReady() && gc->checkAdBool; }};
    network->SetMode(SimulatedAdMediation::Mode::FailShow);
    co_await StartRoutine(ClickButton("OpenPanel(2)"));
    co_await WaitRealSeconds{0.5f};
    co_await StartRoutine(ClickButton("Improvements[0]"));
    co_await WaitRealSeconds{0.3f};
    runningAfterDisplayFailure = Ctx().time.timeScale == 1 && !network->showing();
    finished = true;
    PushQuit();
  }
};

TEST(HandPlayedAds, AFreeSkillATripledRewardAnInterstitialAndADisplayFailure) {
  BUSKER_NEEDS_DISPLAY();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestEventsOnly filter;
  HostOptions o;
  o.quietLog = true;
  o.logToFile = false;
  o.settings.adSdkKey = std::string(86, 'k');
  o.settings.interstitialUnitId = "00000000000000aa";
  o.settings.rewardedUnitId = "00000000000000bb";
  o.installServices = [](Services& s, const HostOptions& opts) {
    HeadlessServices::InstallInMemory(s, opts);
    Save record = NewSave();
    record.tutorial = 10;
    record.indTutorial = true;
    record.questionTime = 3600;  // no street question over the shop
    s.prefs->SetString("sv4", SaveToJson(record));
    // Left a moment ago: no welcome-back dialog in the way.
    s.prefs->SetString("at", AFKTime::At(s.clock->Now()).ToJson());
    auto* ads = dynamic_cast<SimulatedAdMediation*>(s.ads.get());
    ads->adSeconds = 0.6f;
    ads->loadSeconds = 0.2f;
  };
  GameHost host(o);
  host.Launch();
  AdPlayer* player;
  {
    ContextScope s(host.ctx());
    player = host.ctx().scene->CreateObject("AdPlayer")->AddComponent<AdPlayer>();
  }
  WindowOptions w;
  w.maxFrames = 60 * 60;
  ASSERT_EQ(RunWindowLoop(host.ctx(), host.engine(), w), 0);
  ContextScope s(host.ctx());
  EXPECT_TRUE(player->failure.empty()) << player->failure;
  EXPECT_TRUE(player->finished);
  EXPECT_EQ(player->skillAfterAd, 1);
  EXPECT_EQ(player->coinsAfterTriple, 150);
  EXPECT_EQ(player->interstitialsSeen, 1);
  EXPECT_TRUE(player->secondCloseShowedNoAd);
  EXPECT_TRUE(player->runningAfterDisplayFailure);
}

}  // namespace
}  // namespace busker::test
