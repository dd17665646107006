// The cross-promotion panel as a player meets it in the window: the reference
// server on loopback, real HTTP and FFmpeg, the panel shown on its cycle with
// the served video's pictures on it, and a real click on it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "WindowScene.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ObjectPath.h"
#include "app/WindowLoop.h"
#include "backends/TempFolder.h"
#include "backends/desktop/CurlHttpClient.h"
#include "backends/desktop/FfmpegVideoPlayer.h"
#include "backends/desktop/PromoVideoMaker.h"
#include "backends/headless/RecordingLinkOpener.h"
#include "backends/httplib/PromoServer.h"
#include "core/Save.h"
#include "events/AFKTime.h"
#include "platform/LocalClock.h"
#include "crosspromo/CorvaneMore.h"
#include "platform/Canvas.h"
#include "platform/PrefsStore.h"

namespace busker::test {
namespace {

class PromoWatcher : public Component {
 public:
  bool finished = false;
  std::string failure;
  int videoWidth = 0;
  std::vector<std::string> opened;

  void Start() override { StartRoutine(Watch()); }

 private:
  TimedRoutine Watch() {
    GameObject* panel = ObjectPath::Resolve(*Ctx().scene, "CrossPromo/0/0");
    if (!panel) {
      failure = "no panel";
      co_return;
    }
    // The hidden first 90 seconds go by quickly; then a player's pace.
    Ctx().time.timeScale = 30;
    co_await WaitUntil{[panel] { return panel->activeSelf(); }};
    Ctx().time.timeScale = 1;
    co_await WaitUntil{[] { return CorvaneMore::State().CrossPromoStatus == CrossPromoEnums::CrossPromoStatus::Playing; }};
    co_await WaitRealSeconds{1.0f};
    if (const SpriteLibrary::Picture* p = Ctx().sprites.Find(CorvaneMore::kVideoTexture)) videoWidth = p->width;
    Canvas* canvas = nullptr;
    for (GameObject* g = panel; g && !canvas; g = g->parent()) canvas = g->GetComponent<Canvas>();
    glm::vec2 at = canvas->ScreenRect(panel, Ctx().screen.size).center();
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    const glm::vec2 screen = Ctx().screen.size;
    const int x = static_cast<int>(at.x * w / screen.x), y = static_cast<int>((screen.y - at.y) * h / screen.y);
    PushMouse(SDL_MOUSEMOTION, CurrentWindowId(), x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, CurrentWindowId(), x, y);
    PushMouse(SDL_MOUSEBUTTONUP, CurrentWindowId(), x, y);
    co_await WaitRealSeconds{0.3f};
    opened = static_cast<RecordingLinkOpener*>(Ctx().services.links.get())->opened;
    finished = true;
    PushQuit();
  }
};

TEST(HandPlayedCrossPromo, TheServedVideoPlaysOnThePanelAndAClickOpensTheApp) {
  BUSKER_NEEDS_DISPLAY();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempFolder videos, data;
  ASSERT_EQ(PromoVideoMaker::Write((videos / PromoServer::kVideoName).string()), "");
  PromoServer::Options so;
  so.dir = videos.str();
  std::unique_ptr<PromoServer> made(busker_new_promo_server(so));
  PromoServer& server = *made;
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;

  TestEventsOnly filter;
  HostOptions o;
  o.quietLog = true;
  o.logToFile = false;
  o.dataDir = data.str();
  o.settings.crossPromoServer = server.base();
  o.settings.geoUrl = server.base() + "/json";
  o.installServices = [](Services& s, const HostOptions& opts) {
    HeadlessServices::InstallInMemory(s, opts);
    Save record = NewSave();
    record.tutorial = 10;
    // The street's question would come after ten seconds and hold the panel
    // under its modal dialog; this player meets it much later.
    record.questionTime = 100000;
    s.prefs->SetString("sv4", SaveToJson(record));
    // Just left: no welcome-back dialog over the panel.
    if (s.clock) s.prefs->SetString("at", AFKTime::At(s.clock->Now()).ToJson());
    s.http = std::make_unique<CurlHttpClient>();
    s.video = std::make_unique<FfmpegVideoPlayer>();
  };
  GameHost host(o);
  host.Launch();
  PromoWatcher* watcher;
  {
    ContextScope s(host.ctx());
    watcher = host.ctx().scene->CreateObject("PromoWatcher")->AddComponent<PromoWatcher>();
  }
  WindowOptions w;
  w.maxFrames = 60 * 40;
  ASSERT_EQ(RunWindowLoop(host.ctx(), host.engine(), w), 0);
  ContextScope s(host.ctx());
  EXPECT_TRUE(watcher->failure.empty()) << watcher->failure;
  EXPECT_TRUE(watcher->finished);
  EXPECT_EQ(watcher->videoWidth, 320);
  EXPECT_EQ(watcher->opened, std::vector<std::string>{PromoServer::kTarget});
  EXPECT_EQ(server.Count("/cpc/"), 1);
  EXPECT_EQ(server.Count("/cpm/"), 2);
}

}  // namespace
}  // namespace busker::test
