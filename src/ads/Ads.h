#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace busker {

// The ad layer's facade: all game code asks here whether an ad is ready and
// shows it. Every call goes to the one installed mediation; with none
// installed, or with the internet out of reach, nothing is ready and a show
// does nothing. Show gives no result: the outcome arrives only through the
// callbacks, later, on the main thread. The installed mediation is process
// state and lives in the context.
class Ads {
 public:
  enum class AdType : std::int32_t { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

  // A callback takes nothing and gives nothing; an empty one is allowed.
  using Callback = std::function<void()>;

  class IAdsMediation {
   public:
    virtual ~IAdsMediation() = default;
    virtual void Show(AdType adType) = 0;
    virtual void Show(AdType adType, Callback onCompleted) = 0;
    virtual void Show(AdType adType, Callback onCompleted, Callback onCanceled) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowDebug() = 0;
    virtual bool Loaded(AdType adType) = 0;
  };

  static void Init(std::shared_ptr<IAdsMediation> mediation);
  static void Show(AdType adType);
  static void Show(AdType adType, Callback onCompleted);
  static void Show(AdType adType, Callback onCompleted, Callback onClosed);
  static void HideBanner();
  static void ShowDebug();
  static bool Loaded(AdType adType);

  // The installed mediation, or none.
  static std::shared_ptr<IAdsMediation> mediation();
};

using AdType = Ads::AdType;

}  // namespace busker
