#include "app/Settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace busker {

namespace {
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read settings file " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "settings file " + path + " is not a JSON object";
    return false;
  }
  out = std::move(j);
  return true;
}
}  // namespace

std::string Settings::ExecutableFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

bool Settings::Load(const std::string& besideBinary, const std::string& overrideFile,
                    nlohmann::json& out, std::string& error) {
  out = nlohmann::json::object();
  std::string base = (std::filesystem::path(besideBinary) / "settings.json").string();
  if (std::filesystem::exists(base)) {
    nlohmann::json j;
    if (!ReadJsonFile(base, j, error)) return false;
    out.update(j);
  }
  if (!overrideFile.empty()) {
    nlohmann::json j;
    if (!ReadJsonFile(overrideFile, j, error)) return false;
    out.update(j);
  }
  for (char** e = environ; e && *e; ++e) {
    std::string kv(*e);
    if (kv.rfind("BUSKER_", 0) != 0) continue;
    auto eq = kv.find('=');
    if (eq == std::string::npos) continue;
    std::string envKey = kv.substr(7, eq - 7);
    // Match case-insensitively against the known keys; unknown ones come in as given.
    std::string match;
    for (auto& [k, v] : out.items()) {
      std::string up;
      for (char c : k) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (up == envKey) match = k;
    }
    out[match.empty() ? envKey : match] = kv.substr(eq + 1);
  }
  return true;
}

}  // namespace busker
