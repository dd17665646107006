#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace busker {

// The settings a build is shipped with: the keys and unit ids of the ad,
// attribution and cross-promotion services, their addresses, the store page
// and the product name. They are read once at start (app/ lays a settings
// file and the environment over these defaults) and only read afterwards.
// None of them is compiled into the game and none is ever logged: an error
// names the key and the form it wants, never the value. An empty text means
// "not set", and the feature that needs it stays quiet.
struct BuildSettings {
  std::string storeUrl;            // the app's store page, opened by "rate us"
  std::string adSdkKey;            // ad mediation SDK key
  std::string interstitialUnitId;  // ad unit ids of the interstitial and
  std::string rewardedUnitId;      //   the rewarded ad
  std::string attributionKey;      // attribution SDK API key
  std::string crossPromoServer;    // scheme and host, no "/" at the end
  std::string geoUrl;              // IP-geolocation service, JSON answer
  std::string testVideoUrl;        // a sample promoted video
  std::string productName = "busker";  // the notifications' title, the window's
  // How the desktop's simulated ad network answers: ready, none, fail-load
  // or fail-show. Empty: ready.
  std::string adsMode;
  // The GPU interface the window draws with: gl (desktop OpenGL 3.3 core) or
  // gles (OpenGL ES 3.0, what a phone offers). Empty: gl.
  std::string graphics;
  // Whether the window draws the street multisampled when the game asks for
  // it: on, off, or auto (also when empty): on, except on a software
  // rasteriser, which cannot afford it.
  std::string antiAliasing;
  bool offline = false;            // treat the internet as unreachable

  // Lays the keys of a JSON object over the current values. On an unknown
  // key, a wrong type or a value of the wrong form it returns false, says why
  // in error and leaves every value as it was.
  bool Apply(const nlohmann::json& values, std::string& error);
  // One key given as text (an environment variable): "true"/"false" or
  // "1"/"0" for a switch. Key names match without regard to case.
  bool SetText(const std::string& key, const std::string& text, std::string& error);
  // The key of that name, spelled as the settings file spells it, or "".
  static std::string KeyNamed(const std::string& anyCase);
};

}  // namespace busker
