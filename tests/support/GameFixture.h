#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/CountingHaptics.h"
#include "backends/headless/HeadlessPhysics.h"
#include "backends/headless/ManualClock.h"
#include "backends/headless/MemoryNotifications.h"
#include "backends/headless/MemoryPrefsStore.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/headless/RecordingAudio.h"
#include "content/Content.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "events/AFKTime.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "support/Install.h"

namespace busker::test {

// The real game scene, headless, with in-memory doubles for the outside
// services. The context stays current for the whole test, so game code can be
// called directly between frames.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : scope_(ctx) {
    ctx.log.SetQuiet(true);
    prefs = Install<MemoryPrefsStore>(ctx.services.prefs);
    physics = Install<HeadlessPhysics>(ctx.services.physics);
    audio = Install<RecordingAudio>(ctx.services.audio);
    haptics = Install<CountingHaptics>(ctx.services.haptics);
    analytics = Install<RecordingAnalytics>(ctx.services.analytics);
    clock = Install<ManualClock>(ctx.services.clock, kStart);
    notifications = Install<MemoryNotifications>(ctx.services.notifications);
    // The player left a moment ago, so no welcome-back payment gets in the
    // way of a test that does not ask for one.
    prefs->SetString("at", AFKTime::At(kStart).ToJson());
    RegisterContent(ctx);
  }

  // Loads the game scene now, as the app does at launch.
  void Launch() { ctx.scene->LoadSceneNow(0); }
  // Launches with the given record already in the store, one frame in.
  void LaunchWith(const Save& s) {
    prefs->SetString(kRecordKey, SaveToJson(s));
    Launch();
    Frames(1);
  }
  void Frames(int n, float step = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(step);
  }
  GameController& gc() {
    GameController* g = GameController::Main();
    EXPECT_NE(g, nullptr);
    return *g;
  }
  std::string Stored() const { return prefs->GetString(kRecordKey, ""); }
  int EffectsPlayed(const std::string& clipPrefix) const {
    int n = 0;
    for (auto& e : audio->effects) n += e.clip.rfind(clipPrefix, 0) == 0;
    return n;
  }

  // 2026-01-05T12:00:00, local time.
  static constexpr std::int64_t kStart = 1767614400;

  Context ctx;
  ContextScope scope_;
  Engine engine{ctx};
  MemoryPrefsStore* prefs = nullptr;
  HeadlessPhysics* physics = nullptr;
  RecordingAudio* audio = nullptr;
  CountingHaptics* haptics = nullptr;
  RecordingAnalytics* analytics = nullptr;
  ManualClock* clock = nullptr;
  MemoryNotifications* notifications = nullptr;
};

}  // namespace busker::test
