/*
 * Builds the settings in layers, each laid over the one before: the file beside the binary, the
 * override file, then the environment. All go into a working copy, which is moved to the caller
 * only after the last layer has succeeded.
 */
#include "app/Settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/desktop/InstallLayout.h"
#include "platform/JsonText.h"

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
  nlohmann::json j;
  std::string why;
  if (!JsonText::Parse(ss.str(), j, why)) {
    error = "settings file " + path + " is not valid JSON (" + why + ")";
    return false;
  }
  if (!j.is_object()) {
    error = "settings file " + path + " is not a JSON object";
    return false;
  }
  out = std::move(j);
  return true;
}
}  // namespace

std::string Settings::DefaultsFolder() {
  return InstallLayout::DataFolder(InstallLayout::ProgramFolder(), "settings.json");
}

bool Settings::Load(const std::string& besideBinary, const std::string& overrideFile, BuildSettings& out,
                    std::string& error) {
  // Starts from the caller's values, so a key that no layer names keeps them.
  BuildSettings read = out;
  std::string base = (std::filesystem::path(besideBinary) / "settings.json").string();
  auto layFile = [&](const std::string& path) {
    nlohmann::json j;
    if (!ReadJsonFile(path, j, error)) return false;
    if (read.Apply(j, error)) return true;
    // ReadJsonFile's messages name the path already; those of Apply get it here.
    error = path + ": " + error;
    return false;
  };
  // The base file may be missing; an override file that was asked for may not.
  if (std::filesystem::exists(base) && !layFile(base)) return false;
  if (!overrideFile.empty() && !layFile(overrideFile)) return false;
  for (char** e = environ; e && *e; ++e) {
    std::string kv(*e);
    if (kv.rfind("BUSKER_", 0) != 0) continue;
    auto eq = kv.find('=');
    if (eq == std::string::npos) continue;
    // 7 is the length of "BUSKER_": for BUSKER_STOREURL=x, eq is 15 and the key is the 8 letters
    // between. Further equals signs stay in the value.
    std::string key = kv.substr(7, eq - 7);
    // Other BUSKER_ variables may belong to scripts around the game.
    if (BuildSettings::KeyNamed(key).empty()) continue;
    if (!read.SetText(key, kv.substr(eq + 1), error)) {
      error = "BUSKER_" + key + ": " + error;
      return false;
    }
  }
  out = std::move(read);
  return true;
}

}  // namespace busker
