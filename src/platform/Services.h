#pragma once
#include <memory>

namespace busker {

class PrefsStore;
class Physics;
class AudioOutput;
class Haptics;
class Analytics;
class Notifications;
class LinkOpener;
class LocalClock;
class Network;
class HttpClient;
class VideoPlayer;
class AdMediationSdk;
class AttributionSdk;
class BackgroundTimer;
class Time;

// The outside services the game reaches, one of each, installed by the app:
// real backends in the window, doubles in tests and headless runs. Tick, once
// per frame from the engine, lets the ones that work in the background (HTTP,
// video, ads) finish their work and raise their events on the main thread.
struct Services {
  Services();
  ~Services();
  Services(Services&&) noexcept;
  Services& operator=(Services&&) noexcept;

  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<Physics> physics;
  std::unique_ptr<AudioOutput> audio;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Notifications> notifications;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<LocalClock> clock;
  std::unique_ptr<Network> network;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<VideoPlayer> video;
  std::unique_ptr<AdMediationSdk> ads;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<BackgroundTimer> timer;  // delays that run while the game is frozen

  void Tick(const Time& time);
};

}  // namespace busker
