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

// The outside services the game reaches, one of each, installed by the app:
// real backends in the window, doubles in tests and headless runs.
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
};

}  // namespace busker
