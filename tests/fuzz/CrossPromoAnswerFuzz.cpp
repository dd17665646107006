// The cross-promotion server's answer to an ad request. Any body reads
// without a fault, or not at all; the campaign and the promoted app come out
// of its addresses' queries; and the video's name, the last part of its path,
// becomes a file in the cache only when it is a plain name, which can then
// never reach outside the cache folder.
#include <filesystem>

#include "crosspromo/CrossPromoClasses.h"
#include "crosspromo/CrossPromoClient.h"
#include "fuzz/FuzzCheck.h"

using namespace busker;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::optional<AdPreset> ad = AdPreset::Read(FuzzText(data, size));
  if (!ad) return 0;
  ad->CampaignID();
  ad->TargetAppURL();
  if (!ad->Content) return 0;
  const std::string& url = ad->Content->VideoURL;
  const std::string name = url.substr(url.rfind('/') + 1);
  if (!CrossPromoClient::IsPlainFileName(name)) return 0;
  const std::filesystem::path cache("/cache");
  const std::filesystem::path file = (cache / name).lexically_normal();
  FuzzCheck(file.parent_path() == cache && file.filename() == name, "a plain name stays in the cache as itself");
  return 0;
}
