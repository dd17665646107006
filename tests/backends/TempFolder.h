#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace busker {

// A fresh folder under the system's temporary one, removed with its contents.
class TempFolder {
 public:
  TempFolder() {
    // Process and address tell apart every folder alive at the same time.
    path_ = std::filesystem::temp_directory_path() /
            ("busker_test_" + std::to_string(::getpid()) + "_" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace busker
