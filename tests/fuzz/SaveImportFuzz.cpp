// A backup handed to `save import`: anything that is not an export is
// refused with a message and leaves the saved game exactly as it was; an
// export that is taken lands in the real store byte for byte, survives a
// reopen, and exports again to a text that imports to the same content.
#include <filesystem>
#include <memory>

#include "app/SaveTransfer.h"
#include "backends/headless/MemoryPrefsStore.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "core/Save.h"
#include "fuzz/FuzzCheck.h"

using namespace busker;

namespace {
bool Same(const std::vector<PrefsStore::Entry>& a, const std::vector<PrefsStore::Entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].isInt != b[i].isInt ||
        (a[i].isInt ? a[i].intValue != b[i].intValue : a[i].stringValue != b[i].stringValue))
      return false;
  return true;
}

void Fill(PrefsStore& s) {
  s.DeleteAll();
  s.SetInt("rateUs", 1);
  s.SetString(kRecordKey, SaveToJson(NewSave()));
}

// One real store for the whole run.
SqlitePrefsStore& Disk() {
  static SqlitePrefsStore store((FuzzScratch() / "save.db").string());
  return store;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text = FuzzText(data, size);
  MemoryPrefsStore memory;
  Fill(memory);
  const auto before = memory.All();
  std::string error;
  if (!ImportSave(memory, text, error)) {
    FuzzCheck(!error.empty(), "a refused import says why");
    FuzzCheck(Same(memory.All(), before), "a refused import leaves the store as it was");
    return 0;
  }
  const auto taken = memory.All();

  SqlitePrefsStore& disk = Disk();
  Fill(disk);
  std::string diskError;
  FuzzCheck(ImportSave(disk, text, diskError), "what the scratch store takes, the real store takes");
  FuzzCheck(Same(disk.All(), taken), "both stores hold the same entries");
  {
    SqlitePrefsStore reopened(disk.path(), SqlitePrefsStore::Mode::LeaveAsFound);
    FuzzCheck(Same(reopened.All(), taken), "the stored entries survive a reopen byte for byte");
  }

  const std::string exported = ExportSave(memory);
  MemoryPrefsStore again;
  std::string againError;
  FuzzCheck(ImportSave(again, exported, againError), "an export imports");
  FuzzCheck(Same(again.All(), taken), "an export imports to the same entries");
  FuzzCheck(ExportSave(again) == exported, "the export is stable");
  return 0;
}
