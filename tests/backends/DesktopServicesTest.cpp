/*
 * Checks the desktop haptics and network answers against the active Context's clock and screen,
 * without real hardware.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "backends/desktop/DesktopHaptics.h"
#include "backends/desktop/SystemNetwork.h"
#include "platform/Context.h"

namespace busker {
namespace {

TEST(DesktopHaptics, CountsImpulsesAndAsksForAShortShake) {
  Context ctx;
  ContextScope scope(ctx);
  DesktopHaptics h;
  ctx.time.Advance(2.0f);
  h.LightImpulse();
  h.LightImpulse();
  EXPECT_EQ(h.impulses(), 2);
  // Both impulses fall at time 2, so the shake ends at 2 + kShakeSeconds; a second impulse must
  // not add its length again.
  EXPECT_DOUBLE_EQ(ctx.screen.shakeUntil, 2.0 + DesktopHaptics::kShakeSeconds);
  ctx.time.Advance(5.0f);
  EXPECT_LT(ctx.screen.shakeUntil, ctx.time.unscaledTime);  // over by now
}

TEST(SystemNetwork, ReachableUnlessTurnedOff) {
  EXPECT_TRUE(SystemNetwork().IsReachable());
  EXPECT_FALSE(SystemNetwork(true).IsReachable());
}

}  // namespace
}  // namespace busker
