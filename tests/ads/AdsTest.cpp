/*
 * Checks that the static ad facade passes calls to the mediation Init installed last, and answers
 * by itself when there is none or the network is down. RecordingMediation writes each call down as
 * text and keeps the callbacks it was given, so a test can compare the order of calls and fire the
 * callbacks when it likes.
 */
#include "ads/Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/SwitchNetwork.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

// A mediation that writes down what reaches it.
struct RecordingMediation : Ads::IAdsMediation {
  std::vector<std::string> calls;
  bool loaded = true;
  Ads::Callback completed, closed;
  static std::string N(AdType t) { return std::to_string(static_cast<int>(t)); }
  void Show(AdType t) override { calls.push_back("Show " + N(t)); }
  void Show(AdType t, Ads::Callback c) override {
    // The trailing letters tell the three overloads apart: an interstitial with one callback is
    // recorded as "Show 1 c".
    calls.push_back("Show " + N(t) + " c");
    completed = std::move(c);
  }
  void Show(AdType t, Ads::Callback c, Ads::Callback x) override {
    calls.push_back("Show " + N(t) + " c x");
    completed = std::move(c);
    closed = std::move(x);
  }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowDebug() override { calls.push_back("ShowDebug"); }
  bool Loaded(AdType t) override {
    calls.push_back("Loaded " + N(t));
    return loaded;
  }
};

class AdsFacade : public test::EngineFixture {
 protected:
  AdsFacade() {
    auto n = std::make_unique<SwitchNetwork>();
    // The plain pointer is taken before ownership moves to the context, so tests can still switch
    // the network off.
    network = n.get();
    ctx.services.network = std::move(n);
  }
  SwitchNetwork* network;
};

TEST_F(AdsFacade, WithoutAMediationNothingIsReadyAndNothingHappens) {
  // Either callback would fail the test: without a mediation they are dropped, not called.
  Ads::Show(AdType::RewardedVideo, [] { FAIL(); }, [] { FAIL(); });
  Ads::HideBanner();
  Ads::ShowDebug();
  EXPECT_FALSE(Ads::Loaded(AdType::Banner));
  EXPECT_FALSE(Ads::Loaded(AdType::RewardedVideo));
}

TEST_F(AdsFacade, ForwardsEveryCallToTheInstalledMediationWithItsCallbacks) {
  auto m = std::make_shared<RecordingMediation>();
  Ads::Init(m);
  int completed = 0, closed = 0;
  Ads::Show(AdType::Banner);
  Ads::Show(AdType::Interstitial, [&] { ++completed; });
  Ads::Show(AdType::RewardedVideo, [&] { completed += 10; }, [&] { ++closed; });
  Ads::HideBanner();
  Ads::ShowDebug();
  EXPECT_TRUE(Ads::Loaded(AdType::Interstitial));
  EXPECT_EQ(m->calls, (std::vector<std::string>{"Show 0", "Show 1 c", "Show 2 c x", "HideBanner", "ShowDebug",
                                                "Loaded 1"}));
  m->completed();
  m->closed();
  // The rewarded show came last and replaced the interstitial's stored callback, so the count
  // rises by 10 and not by 1.
  EXPECT_EQ(completed, 10);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdsFacade, OfflineNothingIsLoadedAndTheMediationIsNotAsked) {
  auto m = std::make_shared<RecordingMediation>();
  Ads::Init(m);
  network->reachable = false;
  // The recorder would answer true, so false has to come from the facade's own network check.
  EXPECT_FALSE(Ads::Loaded(AdType::Banner));
  EXPECT_FALSE(Ads::Loaded(AdType::RewardedVideo));
  EXPECT_TRUE(m->calls.empty());
}

TEST_F(AdsFacade, InitReplacesTheEarlierMediation) {
  auto first = std::make_shared<RecordingMediation>();
  auto second = std::make_shared<RecordingMediation>();
  Ads::Init(first);
  Ads::Init(second);
  Ads::Show(AdType::Banner);
  EXPECT_TRUE(first->calls.empty());
  EXPECT_EQ(second->calls, (std::vector<std::string>{"Show 0"}));
}

}  // namespace
}  // namespace busker
