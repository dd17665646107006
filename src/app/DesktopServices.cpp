/*
 * Fills the service table for the game in its window. The command line hands this function to the
 * host through its options, and the services then belong to the table. The store and the ad
 * mediation come from HeadlessServices helpers; the others are built here.
 */
#include "app/DesktopServices.h"

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "platform/PrefsStore.h"
#include "backends/desktop/CurlHttpClient.h"
#include "backends/desktop/DesktopHaptics.h"
#include "backends/desktop/FfmpegVideoPlayer.h"
#include "backends/desktop/FileNotifications.h"
#include "backends/desktop/JsonLinesAnalytics.h"
#include "backends/desktop/JsonLinesAttribution.h"
#include "backends/desktop/SystemLocalClock.h"
#include "backends/desktop/SystemNetwork.h"
#include "backends/bullet/BulletPhysics.h"
#include "backends/desktop/SimulatedAdMediation.h"
#include "backends/desktop/ThreadTimer.h"
#include "backends/sdl/SdlAudio.h"
#include "platform/Context.h"
#include "platform/Services.h"

namespace busker {

// The data folder must exist by now; the command line prepares it before it creates the host.
void DesktopServices::Install(Services& s, const HostOptions& o) {
  // After launch, the command line asks this store whether it had a problem opening.
  s.prefs = HeadlessServices::OpenStore(o.dataDir);
  s.physics = std::make_unique<BulletPhysics>();
  s.haptics = std::make_unique<DesktopHaptics>();
  s.analytics = std::make_unique<JsonLinesAnalytics>(o.dataDir);
  s.attribution = std::make_unique<JsonLinesAttribution>(o.dataDir);
  // The `notifications` command reads the schedule from this same folder without starting a game.
  s.notifications = std::make_unique<FileNotifications>(o.dataDir);
  s.clock = std::make_unique<SystemLocalClock>();
  s.network = std::make_unique<SystemNetwork>(o.settings.offline);
  s.http = std::make_unique<CurlHttpClient>();
  s.video = std::make_unique<FfmpegVideoPlayer>();
  s.ads = HeadlessServices::MakeAdMediation(o);
  s.timer = std::make_unique<ThreadTimer>();
  // The window opens the device once its first frame is up; the music that
  // the scene starts on waking waits for it.
  s.audio = std::make_unique<SdlAudio>(Ctx().sounds);
}

}  // namespace busker
