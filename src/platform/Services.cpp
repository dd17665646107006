/*
 * Passes the frame's time to the services that need a call each frame, in the order HTTP, ads,
 * video, skipping any not installed.
 */
#include "platform/Services.h"

#include "platform/AdMediationSdk.h"
#include "platform/Analytics.h"
#include "platform/BackgroundTimer.h"
#include "platform/AttributionSdk.h"
#include "platform/AudioOutput.h"
#include "platform/Haptics.h"
#include "platform/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/LocalClock.h"
#include "platform/Network.h"
#include "platform/Notifications.h"
#include "platform/Physics.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"
#include "platform/VideoPlayer.h"

namespace busker {

// Defaulted here because unique_ptr needs the complete service types, which the headers above
// supply, to delete them.
Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

void Services::Tick(const Time& time) {
  if (http) http->Poll();
  // Ads get real time, so they still advance at time scale 0, when the video's step is 0.
  if (ads) ads->Poll(time.unscaledDeltaTime);
  if (video) video->Advance(time.deltaTime);
}

}  // namespace busker
