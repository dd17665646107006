#pragma once
#include <iosfwd>
#include <string>

namespace busker {

// `busker save export FILE` and `busker save import FILE` over the store in a
// data folder. Both return the exit code: 0 done, 1 refused with a message on
// `err`. A refused export creates nothing (a backup of nothing, imported
// later, would wipe a real save); a refused import leaves the store as it was.
class SaveCommands {
 public:
  static int Export(const std::string& dataDir, const std::string& file, std::ostream& out,
                    std::ostream& err);
  static int Import(const std::string& dataDir, const std::string& file, std::ostream& out,
                    std::ostream& err);
};

}  // namespace busker
