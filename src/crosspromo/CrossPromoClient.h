#pragma once
#include <string>

#include "platform/TimedRoutine.h"

namespace busker {

// Downloads a promoted video into the cache in the data folder. The whole
// body is received first (up to the video cap), written under a temporary
// name and renamed into place, so a broken download never becomes a cached
// video; a cached file is used as it is, across runs and campaigns.
struct CrossPromoClient {
  // Fetches URL into FileName. On any failure nothing is left at FileName and
  // the panel's status goes back to Offline.
  static TimedRoutine DownloadVideo(std::string URL, std::string FileName);
  // The name comes from the server, so only a plain file name may become a
  // path: no "/", "\", "..", leading "." or control characters.
  static bool IsPlainFileName(const std::string& name);
};

}  // namespace busker
