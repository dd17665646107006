/*
 * Fills a set of services for runs without a window. Install builds on InstallInMemory and swaps
 * only the store, while Relaunch has the shape of the host's renewOnRelaunch hook and replaces
 * only the ads. MakeAdMediation and OpenStore build those two parts on their own, so other set-ups
 * can share them.
 */
#include "app/HeadlessServices.h"

#include "app/GameHost.h"
#include "backends/headless/CountingAttribution.h"
#include "backends/headless/CountingHaptics.h"
#include "backends/headless/GeneratedVideoPlayer.h"
#include "backends/bullet/BulletPhysics.h"
#include "backends/desktop/SimulatedAdMediation.h"
#include "backends/headless/ManualTimer.h"
#include "backends/headless/ScriptedHttpClient.h"
#include "backends/headless/ManualClock.h"
#include "backends/headless/MemoryNotifications.h"
#include "backends/headless/MemoryPrefsStore.h"
#include "backends/headless/RecordingAnalytics.h"
#include "backends/headless/RecordingAudio.h"
#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/SwitchNetwork.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <filesystem>

namespace busker {

void HeadlessServices::InstallInMemory(Services& s, const HostOptions& o) {
  std::int64_t start = 0;
  LocalClock::Parse(kStartClock, start);
  s.prefs = std::make_unique<MemoryPrefsStore>();
  s.physics = std::make_unique<BulletPhysics>();
  s.audio = std::make_unique<RecordingAudio>();
  s.haptics = std::make_unique<CountingHaptics>();
  s.analytics = std::make_unique<RecordingAnalytics>();
  s.notifications = std::make_unique<MemoryNotifications>();
  s.links = std::make_unique<RecordingLinkOpener>();
  s.clock = std::make_unique<ManualClock>(start);
  s.network = std::make_unique<SwitchNetwork>();
  s.http = std::make_unique<ScriptedHttpClient>();
  s.video = std::make_unique<GeneratedVideoPlayer>();
  s.ads = MakeAdMediation(o);
  s.timer = std::make_unique<ManualTimer>();
  s.attribution = std::make_unique<CountingAttribution>();
}

void HeadlessServices::Install(Services& s, const HostOptions& o) {
  InstallInMemory(s, o);
  // The memory store made a moment ago is dropped for the one on disk. With no data folder it
  // stays, and nothing is saved beyond the run.
  if (!o.dataDir.empty()) s.prefs = OpenStore(o.dataDir);
}

void HeadlessServices::Relaunch(Services& s, const HostOptions&) {
  // Any other ad service, or none at all, is left as it is.
  auto* old = dynamic_cast<SimulatedAdMediation*>(s.ads.get());
  if (!old) return;
  auto fresh = std::make_unique<SimulatedAdMediation>();
  // Only the mode and the two durations carry over; whatever else the old mediation held is lost.
  // They are read before the assignment below destroys it.
  fresh->SetMode(old->mode());
  fresh->loadSeconds = old->loadSeconds;
  fresh->adSeconds = old->adSeconds;
  s.ads = std::move(fresh);
}

std::unique_ptr<AdMediationSdk> HeadlessServices::MakeAdMediation(const HostOptions& o) {
  auto ads = std::make_unique<SimulatedAdMediation>();
  // The settings have checked the word already.
  SimulatedAdMediation::Mode mode;
  // The mode has no value until ParseMode succeeds, so it is used only then; for a word it does
  // not know, the mediation keeps the mode it was built with.
  if (SimulatedAdMediation::ParseMode(o.settings.adsMode, mode)) ads->SetMode(mode);
  return ads;
}

std::unique_ptr<PrefsStore> HeadlessServices::OpenStore(const std::string& dataDir) {
  auto store = std::make_unique<SqlitePrefsStore>(
      (std::filesystem::path(dataDir) / kStoreFile).string());
  // A problem on opening is only logged: the store is returned all the same and the run goes on.
  if (!store->openProblem().empty()) LogError(store->openProblem());
  // The game saves after every coin, several times a frame in a busy street:
  // the frame's last record goes to the disk once, when the frame ends.
  store->HoldWritesUntilEndOfFrame(true);
  return store;
}

}  // namespace busker
