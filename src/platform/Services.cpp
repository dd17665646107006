#include "platform/Services.h"

#include "platform/Analytics.h"
#include "platform/AudioOutput.h"
#include "platform/Haptics.h"
#include "platform/LinkOpener.h"
#include "platform/LocalClock.h"
#include "platform/Network.h"
#include "platform/Notifications.h"
#include "platform/Physics.h"
#include "platform/PrefsStore.h"

namespace busker {

Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

}  // namespace busker
