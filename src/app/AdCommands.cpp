/*
 * Gives scenario scripts their hold on the simulated ad network. The handlers look up the
 * simulation behind the host's ad service, refuse with a reason in e when the run has none, and
 * then set its mode, act as the viewer of the ad on screen, or read its state. Printing and
 * checking share one JSON snapshot, so a script can test whatever field it sees printed. The
 * viewer's actions advance the game by whole frames, so the lines after them see the result.
 */
#include "app/AdCommands.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "ads/Ads.h"
#include "app/Expectation.h"
#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "backends/desktop/SimulatedAdMediation.h"
#include "platform/Context.h"

namespace busker {

namespace {

// Null when the ad service is of another kind or not set, so each command tests the result before
// using it.
SimulatedAdMediation* Simulated(ScenarioRunner& r) {
  return dynamic_cast<SimulatedAdMediation*>(r.host().services().ads.get());
}

// Keeps three decimals: 2.34567 becomes 2.346.
double Rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

// The longest a scripted viewer waits for an ad to end.
constexpr long kMaxWatchFrames = 60L * 600;

// What `ad state` prints and `expect ad` reads.
nlohmann::ordered_json State(SimulatedAdMediation& sdk) {
  // The ordered JSON type keeps the keys in the order they are added here, so printed lines stay
  // comparable.
  nlohmann::ordered_json j;
  j["network"] = SimulatedAdMediation::ModeName(sdk.mode());
  j["interstitialLoaded"] = Ads::Loaded(AdType::Interstitial);
  j["rewardedLoaded"] = Ads::Loaded(AdType::RewardedVideo);
  j["showing"] = !sdk.showing() ? "none"
                 : sdk.showingKind() == SimulatedAdMediation::Kind::Rewarded ? "rewarded"
                                                                              : "interstitial";
  j["secondsLeft"] = Rounded(sdk.secondsLeft());
  j["timeScale"] = Rounded(Ctx().time.timeScale);
  // Without an AdController in the scene these three fields are left out, and checking one of them
  // then fails as an unknown field.
  if (AdController* ads = Ctx().scene->FindComponent<AdController>()) {
    j["inited"] = ads->inited;
    j["canShowInterstitial"] = ads->canShowInterstitialBool;
    j["interstitialWait"] = Rounded(ads->canShowInterstitialFloat);
  }
  return j;
}

}  // namespace

void AddAdCommands(ScenarioRunner& runner) {
  runner.AddCommand("ads", [&runner](const std::vector<std::string>& a, std::ostream&, std::string& e) {
    SimulatedAdMediation::Mode mode;
    if (a.size() != 1 || !SimulatedAdMediation::ParseMode(a[0], mode))
      return e = "usage: ads ready|none|fail-load|fail-show", false;
    SimulatedAdMediation* sdk = Simulated(runner);
    if (!sdk) return e = "this run has no simulated ad network", false;
    sdk->SetMode(mode);
    return true;
  });
  runner.AddCommand("ad", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    if (a.size() != 1 || (a[0] != "watch" && a[0] != "close" && a[0] != "state"))
      return e = "usage: ad watch|close|state", false;
    SimulatedAdMediation* sdk = Simulated(runner);
    if (!sdk) return e = "this run has no simulated ad network", false;
    if (!runner.RequireRunning(e)) return false;
    if (a[0] == "state") {
      out << State(*sdk).dump() << '\n';
      return true;
    }
    if (!sdk->showing()) return e = "no ad is on screen", false;
    if (a[0] == "watch") {
      // Stepping singly stops at the first frame the ad can be closed. The bound is 60 * 600 =
      // 36000 frames, so an ad that never ends fails the line instead of hanging the script.
      for (long i = 0; i < kMaxWatchFrames && !sdk->closable(); ++i) runner.StepFrames(1);
      if (!sdk->closable()) return e = "the ad did not come to its end", false;
      sdk->PressClose();
    } else {
      // An ad not yet on screen gets its frame first.
      runner.StepFrames(1);
      if (sdk->closable())
        sdk->PressClose();
      else
        sdk->PressSkip();
    }
    runner.StepFrames(1);
    return true;
  });
  runner.AddCommand("expect ad", [&runner](const std::vector<std::string>& a, std::ostream&, std::string& e) {
    if (a.size() != 3) return e = "usage: expect ad FIELD OP VALUE", false;
    SimulatedAdMediation* sdk = Simulated(runner);
    if (!sdk) return e = "this run has no simulated ad network", false;
    if (!runner.RequireRunning(e)) return false;
    const nlohmann::ordered_json state = State(*sdk);
    // Tested first because indexing a const JSON object with a key it lacks is undefined.
    if (!state.contains(a[0])) return e = "the ad state has no field " + a[0], false;
    return runner.Expect("ad " + a[0], state[a[0]], a[1], Expectation::ScriptValue(a[2]), e);
  });
}

}  // namespace busker
