/*
 * Counts each impulse and, unless motion is reduced, pushes the shake deadline out, never pulling
 * it in.
 */
#include "backends/desktop/DesktopHaptics.h"

#include <algorithm>

#include "platform/Context.h"

namespace busker {

void DesktopHaptics::LightImpulse() {
  ++impulses_;
  if (Context* c = Context::Current(); c && !c->comfort.reduceMotion)
    c->screen.shakeUntil = std::max(c->screen.shakeUntil, c->time.unscaledTime + kShakeSeconds);
}

}  // namespace busker
