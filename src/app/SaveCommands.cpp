/*
 * Copies the saved game between a data folder's store and a text file, leaving the conversion to
 * ExportSave and ImportSave. Export writes a temporary file and renames it over the target; Import
 * reads the whole file into memory before it opens the store. Both report on the given streams and
 * return the exit code.
 */
#include "app/SaveCommands.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "app/HeadlessServices.h"
#include "app/SaveTransfer.h"
#include "backends/sqlite/SqlitePrefsStore.h"

namespace busker {

namespace fs = std::filesystem;

int SaveCommands::Export(const std::string& dataDir, const std::string& file, std::ostream& out,
                         std::ostream& err) {
  const fs::path storePath = fs::path(dataDir) / HeadlessServices::kStoreFile;
  std::error_code ec;
  if (!fs::exists(storePath, ec)) {
    err << "busker: there is no saved game in " << dataDir << "; nothing was exported.\n";
    return 1;
  }
  // A backup must not change what it backs up: a damaged file stays as found.
  SqlitePrefsStore store(storePath.string(), SqlitePrefsStore::Mode::LeaveAsFound);
  if (!store.openProblem().empty()) {
    err << "busker: the saved game cannot be exported: " << store.openProblem()
        << "\nNothing was exported.\n";
    return 1;
  }
  if (!store.HasKey("sv4")) {
    err << "busker: the store in " << dataDir << " holds no saved game; nothing was exported.\n";
    return 1;
  }
  // Written beside the target and moved over it whole, so a failed write
  // neither leaves half a backup nor spoils an older one.
  std::random_device rd;
  // The random ending keeps two exports to one target from sharing a temporary file. Staying in
  // the target's folder keeps the rename within one file system.
  const std::string temp = file + ".part-" + std::to_string(rd());
  {
    std::ofstream o(temp, std::ios::trunc | std::ios::binary);
    o << ExportSave(store);
    // Closed before the test, because buffered bytes may fail only when they are flushed.
    o.close();
    if (!o) {
      fs::remove(temp, ec);
      err << "busker: cannot write " << file << "; nothing was exported.\n";
      return 1;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    err << "busker: cannot write " << file << "; nothing was exported.\n";
    return 1;
  }
  out << "Saved game exported to " << file << '\n';
  return 0;
}

int SaveCommands::Import(const std::string& dataDir, const std::string& file, std::ostream& out,
                         std::ostream& err) {
  std::error_code ec;
  // Refuses a large file before reading it. ImportSave tests the length again, which covers input
  // that is not a regular file and is not measured here.
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) > kMaxImportBytes) {
    err << "busker: " << file << " was not imported: it is larger than a saved game can be ("
        << kMaxImportBytes << " bytes).\nThe saved game is unchanged.\n";
    return 1;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // A directory is tested for separately, since on some platforms it opens like a file.
  if (!in || fs::is_directory(file, ec)) {
    err << "busker: cannot read " << file << '\n';
    return 1;
  }
  // Opened last, so an unreadable file is refused before the store is touched.
  auto store = HeadlessServices::OpenStore(dataDir);
  std::string error;
  if (!ImportSave(*store, text.str(), error)) {
    err << "busker: " << file << " was not imported: " << error << "\nThe saved game is unchanged.\n";
    return 1;
  }
  out << "Saved game imported from " << file << '\n';
  return 0;
}

}  // namespace busker
