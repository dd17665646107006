#pragma once
#include <string>
#include <vector>

#include "platform/AssetFiles.h"

namespace busker {

// The shipped files through SDL's file streams, from the folders the game
// brings along: `assets/` beside the program (the build tree), then
// `../share/busker/` from it (an installed game). Where SDL knows no base path
// (Android), a name is handed to SDL as it stands and read out of the APK's
// assets. Reads are synchronous and whole; the font, the largest file, is
// rather opened where Locate finds it and read piece by piece.
class SdlAssets : public AssetFiles {
 public:
  // The folders beside the running program.
  SdlAssets();
  // The given folders, each ending in "/" (or "" for SDL's own relative lookup), tried in order.
  explicit SdlAssets(std::vector<std::string> roots) : roots_(std::move(roots)) {}

  // The folders a program in `base` (ending in "/", or "" when unknown) reads from.
  static std::vector<std::string> RootsBeside(const std::string& base);

  bool Read(const std::string& name, std::vector<std::uint8_t>& bytes) const override;
  // The first folder's name that SDL can open, as Read would read it.
  std::string Locate(const std::string& name) const override;
  const std::vector<std::string>& roots() const { return roots_; }

 private:
  std::vector<std::string> roots_;
};

}  // namespace busker
