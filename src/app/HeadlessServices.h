#pragma once

#include <memory>
#include <string>

namespace busker {

class PrefsStore;
class AdMediationSdk;
struct Services;
struct HostOptions;

// The outside services of a headless run: a real store in the data folder,
// real physics, and recording doubles for everything a player would see or
// hear. The local clock starts at a fixed moment so scripts repeat exactly.
// Ads come from the same simulated mediation as in the window, with a timer
// that the runner moves with its frames.
class HeadlessServices {
 public:
  static constexpr const char* kStartClock = "2026-01-05T12:00:00";
  static constexpr const char* kStoreFile = "save.db";
  static void Install(Services& s, const HostOptions& o);
  // Everything in memory: tests that want no files at all.
  static void InstallInMemory(Services& s, const HostOptions& o);
  // The player's store in a data folder; a damaged one is moved aside and said so.
  static std::unique_ptr<PrefsStore> OpenStore(const std::string& dataDir);
  // What a relaunch starts afresh: the ad SDK lives in the process, so a new
  // one knows nothing of the last one's loads, shows or events; the ad
  // network it asks keeps answering as it did.
  static void Relaunch(Services& s, const HostOptions& o);
  // The simulated ad mediation with its test ad, in the mode the settings ask for.
  static std::unique_ptr<AdMediationSdk> MakeAdMediation(const HostOptions& o);
};

}  // namespace busker
