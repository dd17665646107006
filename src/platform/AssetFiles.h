#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// The files the game ships with (its font and the font's licence), read by a
// name relative to the game's own asset folder: on the desktop a folder beside
// the program, on a phone the package itself. Nothing is looked up in the
// system's folders, which a phone does not share with its apps.
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;
  // The whole file, or false when it is not shipped or cannot be read.
  virtual bool Read(const std::string& name, std::vector<std::uint8_t>& bytes) const = 0;
  // Where the system's file streams open the file, for a reader that takes
  // what it needs piece by piece instead of holding all of it (a path on the
  // desktop, the name in the package on a phone); empty when it is not shipped
  // as a file of its own, and Read is all there is.
  virtual std::string Locate(const std::string& name) const {
    (void)name;
    return {};
  }
};

}  // namespace busker
