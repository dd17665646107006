#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace busker {

// Build settings (ad keys and unit ids, attribution key, server and geo
// addresses, store link): settings.json beside the binary, replaced key by key
// by a --settings file and then by BUSKER_<KEY> environment variables (key in
// capitals). Values are secrets or addresses: they are never logged.
class Settings {
 public:
  // Returns false with a message when a named file cannot be read or parsed.
  static bool Load(const std::string& besideBinary, const std::string& overrideFile,
                   nlohmann::json& out, std::string& error);
  static std::string ExecutableFolder();
};

}  // namespace busker
