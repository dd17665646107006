/*
 * Takes the panel from a launch request to a playing video. Play leads to Launch, then to
 * Coroutine_Launch, which waits for the location and then the advertisement, and on to
 * Coroutine_Play, which caches the video and starts it. The steps hand results on through State():
 * CurrentAd carries the server's answer, while CrossPromoStatus keeps Play from launching twice
 * and tells a waiting routine that Hide was called.
 */
#include "crosspromo/CorvaneMore.h"

#include <filesystem>

#include "crosspromo/CrossPromoClient.h"
#include "crosspromo/CrossPromoConstants.h"
#include "crosspromo/CrossPromoServer.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LinkOpener.h"
#include "platform/Network.h"
#include "platform/VideoPlayer.h"

namespace busker {

using Status = CrossPromoEnums::CrossPromoStatus;

CorvaneMore::Statics& CorvaneMore::State() { return Ctx().Statics<Statics>(); }

void CorvaneMore::Awake() {
  // The first panel to wake stays Instance, the component the impression and click reports are
  // started on.
  if (!State().Instance) State().Instance = this;
  Ctx().screen.antiAliasing = 4;
}

void CorvaneMore::OnEnable() { State().CrossPromoStatus = Status::Offline; }

void CorvaneMore::Play() {
  if (State().CrossPromoStatus == Status::Offline) Launch();
}

void CorvaneMore::Hide() {
  if (VideoPlayer* player = Ctx().services.video.get()) player->Stop();
  State().CrossPromoStatus = Status::Offline;
}

void CorvaneMore::Click() {
  if (!State().CurrentAd) return;
  StartRoutine(CrossPromoServer::Analytics::SendClick());
  // The link opener takes http and https only and never goes through a shell.
  if (LinkOpener* links = Ctx().services.links.get()) links->Open(State().CurrentAd->TargetAppURL());
}

void CorvaneMore::Launch() {
  Network* network = Ctx().services.network.get();
  // Without a server in the build there is nothing to ask: stay quiet.
  bool reachable = network && network->IsReachable() && !CrossPromoConstants::ServerAdress().empty();
  if (reachable)
    StartRoutine(Coroutine_Launch());
  else
    State().CrossPromoStatus = Status::Offline;
}

TimedRoutine CorvaneMore::Coroutine_Launch() {
  State().CrossPromoStatus = Status::Loading;
  co_await StartRoutine(CrossPromoServer::UserDevice::GetGeoInformation());
  // The location must come first: RequestAddress puts its ip and country into this query, and both
  // would be empty on the first launch otherwise.
  co_await StartRoutine(CrossPromoServer::Interaction::GetAd(this));
  const auto& ad = State().CurrentAd;
  if (ad && ad->Success)
    StartRoutine(Coroutine_Play());
  else
    LogInfo("Ad for this app not find!");
}

TimedRoutine CorvaneMore::Coroutine_Play() {
  // A copy: a report may replace the advertisement while the video downloads.
  const AdPreset ad = *State().CurrentAd;
  if (!ad.Content) co_return;
  const std::string address = CrossPromoConstants::ServerAdress() + ad.Content->VideoURL;
  // A VideoURL of "/v/clip.mp4" gives "clip.mp4"; one ending in "/" gives an empty name, which the
  // next check refuses.
  const std::string name = address.substr(address.rfind('/') + 1);
  if (!CrossPromoClient::IsPlainFileName(name)) {
    LogInfo("Video name refused: not a plain file name");
    co_return;
  }
  const std::string file = Ctx().app.dataFolder + "/" + name;
  std::error_code ec;
  // With an error_code, a file system failure counts as "not there" instead of throwing inside the
  // routine.
  if (!std::filesystem::exists(file, ec)) co_await StartRoutine(CrossPromoClient::DownloadVideo(address, file));
  // DownloadVideo returns no result, so a file still missing is how its failure shows here.
  if (!std::filesystem::exists(file, ec)) co_return;
  // Hide sets Offline during the download; the file then stays cached but does not start.
  if (State().CrossPromoStatus == Status::Offline) co_return;

  if (Label* l = GameTitle.get()) l->text = ad.Content->GameTitle;
  if (Label* l = ButtonTitle.get()) l->text = ad.Content->ButtonTitle;
  if (VideoPlayer* player = Ctx().services.video.get()) {
    player->targetTexture = kVideoTexture;
    player->isLooping = true;
    player->SetSource(file);  // releases the last picture
    player->Play();
  }
  State().CrossPromoStatus = Status::Playing;
  StartRoutine(CrossPromoServer::Analytics::SendImpression());
  if (Image* screen = CrossPromoPlayer.get()) {
    screen->sprite = kVideoTexture;
    screen->gameObject()->SetActive(true);
  }
}

}  // namespace busker
