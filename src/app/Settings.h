#pragma once
#include <string>

#include "platform/BuildSettings.h"

namespace busker {

// Reads the build settings once at start: the program's settings.json (beside
// the binary in the build folder, in ../share/busker when installed),
// replaced key by key by a --settings file and then by BUSKER_<KEY>
// environment variables (the key in capitals, BUSKER_STOREURL). Values are
// secrets or addresses: they are never logged, and errors name only the key.
class Settings {
 public:
  // Returns false with a message when a file cannot be read or parsed, or a
  // key is unknown or of the wrong form; out is then left as it was.
  static bool Load(const std::string& besideBinary, const std::string& overrideFile, BuildSettings& out,
                   std::string& error);
  // The folder of the program's own settings.json.
  static std::string DefaultsFolder();
};

}  // namespace busker
