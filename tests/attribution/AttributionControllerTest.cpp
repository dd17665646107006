#include "attribution/AttributionController.h"

#include <gtest/gtest.h>

#include "backends/headless/CountingAttribution.h"
#include "support/GameFixture.h"

namespace busker::test {
namespace {

class AttributionHook : public GameFixture {
 protected:
  AttributionHook() {
    auto a = std::make_unique<CountingAttribution>();
    // The context takes ownership on the next line; this plain pointer stays usable as long as the
    // context keeps the service.
    sdk = a.get();
    ctx.services.attribution = std::move(a);
    ctx.app.settings.attributionKey = kKey;
  }
  static constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  CountingAttribution* sdk = nullptr;
};

TEST_F(AttributionHook, ConnectsAtLaunchOnEveryReturnAndAfterAReload) {
  Launch();
  Frames(1);
  EXPECT_EQ(sdk->connects(kKey), 1);
  engine.Pause(true);
  // Going into the background adds nothing; only the return counts.
  EXPECT_EQ(sdk->connects(kKey), 1);
  engine.Pause(false);
  EXPECT_EQ(sdk->connects(kKey), 2);
  ctx.scene->LoadScene(0);  // a change of location
  Frames(2);
  EXPECT_EQ(sdk->connects(kKey), 3);
  EXPECT_EQ(sdk->instanceCount(), 1u);
}

TEST_F(AttributionHook, StaysQuietWithoutAKey) {
  ctx.app.settings.attributionKey.clear();
  Launch();
  engine.Pause(true);
  engine.Pause(false);
  EXPECT_EQ(sdk->totalConnects(), 0);
}

}  // namespace
}  // namespace busker::test
