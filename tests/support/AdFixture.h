#pragma once
#include <string>

#include "ads/AdController.h"
#include "support/AdDoubles.h"
#include "support/ShopFixture.h"

namespace busker::test {

// The game scene with the scriptable ad SDK, a timer moved by hand and a
// network switch, and ad settings of the right forms. Ads load at once, so a
// few frames after the launch both kinds are ready; a shown ad stays on
// screen until the test closes it.
class AdFixture : public ShopFixture, protected AdDoubles {
 protected:
  AdFixture() {
    InstallAdDoubles(ctx.services);
    ctx.app.settings.adSdkKey = std::string(86, 'K');
    ctx.app.settings.interstitialUnitId = kInterstitialUnit;
    ctx.app.settings.rewardedUnitId = kRewardedUnit;
  }

  // A record past the tutorial, launched, with both ads loaded.
  void LaunchReady(const Save& s) {
    LaunchWith(s);
    Frames(4);
  }
  AdController& ads() { return *gc().adController.get(); }
  // The ad on screen ends: watched to its end (reward first) or closed early.
  void EndAd(bool earned) {
    sdk->CloseAd(earned);
    Frames(1);
  }
  float timeScale() const { return ctx.time.timeScale; }

  static constexpr const char* kInterstitialUnit = "00000000000000aa";
  static constexpr const char* kRewardedUnit = "00000000000000bb";
};

}  // namespace busker::test
