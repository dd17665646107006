/*
 * Derives the places of modules and data from the running program's own path, checking the disk to
 * see which layout is in use. ProgramFolder supplies the folder that the other two take.
 */
#include "backends/desktop/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace busker {

namespace fs = std::filesystem;

namespace {
bool IsFile(const fs::path& p) {
  // The error_code overload makes a failed lookup count as no file instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
}  // namespace

std::string InstallLayout::ProgramFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path().string();
}

std::string InstallLayout::ModuleFile(const std::string& programFolder, const std::string& fileName) {
  // PluginLibrary::Load reports an empty path as an unknown program folder.
  if (programFolder.empty()) return {};
  fs::path beside = fs::path(programFolder) / fileName;
  // From /opt/x/bin this gives /opt/x/lib/busker/fileName.
  fs::path installed = fs::path(programFolder).parent_path() / "lib" / "busker" / fileName;
  return (IsFile(beside) || !IsFile(installed) ? beside : installed).string();
}

std::string InstallLayout::DataFolder(const std::string& programFolder, const std::string& fileName) {
  if (programFolder.empty()) return ".";
  fs::path installed = fs::path(programFolder).parent_path() / "share" / "busker";
  // With the file in neither place, the program's folder is the answer.
  return IsFile(fs::path(programFolder) / fileName) || !IsFile(installed / fileName) ? programFolder
                                                                                    : installed.string();
}

}  // namespace busker
