#pragma once
#include <string>

namespace busker {

// Where the game's own files are, found from the running program's file (never
// a search path, the environment or the working folder). In the build folder
// the modules and the data sit beside the program; installed under a prefix
// they are in ../lib/busker and ../share/busker from bin/, whatever the prefix.
class InstallLayout {
 public:
  // The folder of the running program; empty when it cannot be known.
  static std::string ProgramFolder();
  // A module file: beside the program when it is there, else in ../lib/busker.
  // Neither there: the one beside the program, so the error names that.
  static std::string ModuleFile(const std::string& programFolder, const std::string& fileName);
  // The folder holding the data files (settings.json and the rest): the
  // program's folder when fileName is there, else ../share/busker.
  static std::string DataFolder(const std::string& programFolder, const std::string& fileName);
};

}  // namespace busker
