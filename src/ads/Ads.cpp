/*
 * Forwards each ad request to the mediation held by the current context, looked up anew on every
 * call, so a replacement made through Init takes effect from the next call. With none installed,
 * shows and hides fall through silently.
 */
#include "ads/Ads.h"

#include "platform/Context.h"
#include "platform/Network.h"

namespace busker {

namespace {
struct AdsStatics {
  std::shared_ptr<Ads::IAdsMediation> _mediation;
};
Ads::IAdsMediation* Installed() { return Ctx().Statics<AdsStatics>()._mediation.get(); }
}  // namespace

void Ads::Init(std::shared_ptr<IAdsMediation> mediation) {
  Ctx().Statics<AdsStatics>()._mediation = std::move(mediation);
}

std::shared_ptr<Ads::IAdsMediation> Ads::mediation() { return Ctx().Statics<AdsStatics>()._mediation; }

void Ads::Show(AdType adType) {
  if (IAdsMediation* m = Installed()) m->Show(adType);
}

void Ads::Show(AdType adType, Callback onCompleted) {
  if (IAdsMediation* m = Installed()) m->Show(adType, std::move(onCompleted));
}

// With no mediation the callbacks are dropped uncalled, so a caller that freezes the game before
// showing has to check Loaded first.
void Ads::Show(AdType adType, Callback onCompleted, Callback onClosed) {
  if (IAdsMediation* m = Installed()) m->Show(adType, std::move(onCompleted), std::move(onClosed));
}

void Ads::HideBanner() {
  if (IAdsMediation* m = Installed()) m->HideBanner();
}

void Ads::ShowDebug() {
  if (IAdsMediation* m = Installed()) m->ShowDebug();
}

bool Ads::Loaded(AdType adType) {
  // A device that cannot say whether it is online is taken to be online.
  if (Network* n = Ctx().services.network.get(); n && !n->IsReachable()) return false;
  IAdsMediation* m = Installed();
  return m && m->Loaded(adType);
}

}  // namespace busker
