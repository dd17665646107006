// A settings file as the game reads it at start. Whatever it holds, reading
// either takes values that all fit their forms or refuses with a message and
// changes nothing; and a message never repeats what the file holds, since the
// values are keys and secrets (only a key's own name may be named).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "app/Settings.h"
#include "fuzz/FuzzCheck.h"

using namespace busker;

namespace {
nlohmann::json AsJson(const BuildSettings& b) {
  return {{"storeUrl", b.storeUrl},
          {"adSdkKey", b.adSdkKey},
          {"interstitialUnitId", b.interstitialUnitId},
          {"rewardedUnitId", b.rewardedUnitId},
          {"attributionKey", b.attributionKey},
          {"crossPromoServer", b.crossPromoServer},
          {"geoUrl", b.geoUrl},
          {"testVideoUrl", b.testVideoUrl},
          {"productName", b.productName},
          {"adsMode", b.adsMode},
          {"offline", b.offline}};
}

// Whether the message quotes a stretch of the file long enough to give a
// secret away: twelve letters, digits or "_" in a row. Words of the parser's
// own messages are shorter, so a file the fuzzer wrote them into (it learns
// them from the searches made in the message) is not taken for a leak.
// Stretches inside a key's name are the key, named on purpose.
bool Quotes(const std::string& message, const std::string& file) {
  constexpr std::size_t kStretch = 12;
  if (message.find("unknown setting \"") != std::string::npos) return false;
  const std::string names = AsJson(BuildSettings{}).dump() + " " + FuzzScratch().string();
  auto secretish = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  for (std::size_t i = 0; i + kStretch <= file.size(); ++i) {
    const std::string bit = file.substr(i, kStretch);
    if (std::all_of(bit.begin(), bit.end(), secretish) && message.find(bit) != std::string::npos &&
        names.find(bit) == std::string::npos)
      return true;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text = FuzzText(data, size);
  const std::string path = (FuzzScratch() / "settings.json").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  BuildSettings read;
  read.productName = "before";
  const nlohmann::json before = AsJson(read);
  std::string error;
  // The folder holds no settings.json of the binary's own: only this file is read.
  if (!Settings::Load((FuzzScratch() / "none").string(), path, read, error)) {
    FuzzCheck(!error.empty(), "a refused file says why");
    FuzzCheck(AsJson(read) == before, "a refused file changes nothing");
    if (Quotes(error, text)) std::fprintf(stderr, "message: %s\n", error.c_str());
    FuzzCheck(!Quotes(error, text), "a message does not repeat the file");
    return 0;
  }
  // Every value taken fits its form: laid again over fresh settings, all are taken as they are.
  BuildSettings again;
  std::string againError;
  FuzzCheck(again.Apply(AsJson(read), againError), "every value taken fits its form");
  FuzzCheck(AsJson(again) == AsJson(read), "the values read are the values kept");
  return 0;
}
