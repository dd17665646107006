#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Settings.h"

namespace busker {
namespace {

namespace fs = std::filesystem;

// A settings file nested past all reason is refused with a message, never a
// crash of the parser.
TEST(SettingsNesting, DeepFileIsRefused) {
  fs::path dir = fs::temp_directory_path() / ("busker-settings-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "deep.json";
  std::ofstream(file) << "{\"a\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
  nlohmann::json out;
  std::string error;
  EXPECT_FALSE(Settings::Load((dir / "none").string(), file.string(), out, error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace busker
