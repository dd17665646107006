// The real game in its window taken through a phone's life cycle by SDL's own
// events: to the background (saved on the device before anything else), a
// short low-memory scare, back to the foreground, and terminated.
#include <atomic>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "WindowScene.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/WindowLoop.h"
#include "backends/TempFolder.h"
#include "platform/AudioOutput.h"
#include "platform/Component.h"
#include "platform/PrefsStore.h"

namespace busker::test {
namespace {

// What another process would find in the store: a text value by key, or "".
std::string OnDisk(const std::string& db, const char* key) {
  sqlite3* h = nullptr;
  std::string v;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT text_value FROM prefs WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
        v = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(h);
  return v;
}

struct Away {
  std::string db;
  std::string atOnDisk;
  std::atomic<bool> done{false};
};

// Starts the timer below once the game has gone to the background.
class OnPause : public Component {
 public:
  std::function<void(bool)> act;
  void OnApplicationPause(bool paused) override { act(paused); }
};

// While the game is in the background no frame runs: a timer looks at the
// store as a killer would find it, then brings the app back.
Uint32 LookAndComeBack(Uint32, void* p) {
  auto* away = static_cast<Away*>(p);
  away->atOnDisk = OnDisk(away->db, "at");
  away->done = true;
  PushApp(SDL_APP_WILLENTERFOREGROUND);
  PushApp(SDL_APP_DIDENTERFOREGROUND);
  return 0;
}

TEST(AppLifeCycle, BackgroundSavesAtOnceForegroundResumesTerminatingQuits) {
  BUSKER_NEEDS_DISPLAY();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempFolder dir;
  HostOptions ho;
  ho.quietLog = true;
  ho.logToFile = false;
  ho.dataDir = dir.str();
  ho.installServices = [](Services& s, const HostOptions& o) {
    HeadlessServices::Install(s, o);  // the real store, holding writes to the end of the frame
    s.audio.reset();                  // the window brings its sound device
  };
  GameHost host(ho);
  host.Launch();
  Context& ctx = host.ctx();
  TestEventsOnly filter;
  Away away;
  away.db = (std::filesystem::path(dir.str()) / HeadlessServices::kStoreFile).string();
  AppEvents* events = nullptr;
  long resumedAt = 0, last = 0;
  {
    ContextScope s(ctx);
    events = ctx.scene->CreateObject("Events")->AddComponent<AppEvents>();
    // The look is taken well after the pause has saved (which it does before
    // the loop goes on), however slow the build.
    ctx.scene->CreateObject("Away")->AddComponent<OnPause>()->act = [&away](bool paused) {
      if (!paused) return;
      SDL_InitSubSystem(SDL_INIT_TIMER);
      SDL_AddTimer(50, LookAndComeBack, &away);
    };
    ctx.scene->CreateObject("Driver")->AddComponent<AtFrame>()->act = [&](long f) {
      last = f;
      // The last-seen time is on the device from the start; gone, it must
      // come back with the way to the background.
      if (f == 2) Ctx().services.prefs->DeleteKey("at");
      if (f == 4) {
        ASSERT_EQ(OnDisk(away.db, "at"), "");
        PushApp(SDL_APP_WILLENTERBACKGROUND);
        PushApp(SDL_APP_DIDENTERBACKGROUND);
      }
      if (f == 5) {
        resumedAt = f;
        PushApp(SDL_APP_LOWMEMORY);
      }
      if (f == 7) PushApp(SDL_APP_TERMINATING);
    };
  }
  WindowOptions o;
  o.maxFrames = 600;
  EXPECT_EQ(RunWindowLoop(ctx, host.engine(), o), 0);
  EXPECT_TRUE(away.done);
  EXPECT_NE(away.atOnDisk, "") << "the last-seen time was not on the device while the app was away";
  EXPECT_EQ(resumedAt, 5) << "no frame runs in the background";
  EXPECT_EQ(events->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(events->quits, 1);
  EXPECT_LT(last, 10) << "terminating ends the loop";
  EXPECT_TRUE(ctx.log.Contains("low memory"));
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace busker::test
