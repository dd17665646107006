#include "app/JournalingPrefsStore.h"

#include <cstdio>

#include "core/Save.h"

namespace busker {

JournalingPrefsStore::JournalingPrefsStore(std::unique_ptr<PrefsStore> inner, const std::string& path)
    : inner_(std::move(inner)) {
  file_ = std::fopen(path.c_str(), "ab");
}

JournalingPrefsStore::~JournalingPrefsStore() {
  if (file_) std::fclose(file_);
}

void JournalingPrefsStore::Note(const std::string& record) {
  if (!file_) return;
  // Flushed at once: what the kernel holds survives the process, so no sync
  // is needed for a kill. A process killed midway leaves at most a last
  // line without its end, which a reader drops.
  std::fwrite(record.data(), 1, record.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void JournalingPrefsStore::SetString(const std::string& key, const std::string& value) {
  if (key == kRecordKey) Note(value);
  inner_->SetString(key, value);
}

bool JournalingPrefsStore::ReplaceAll(const std::vector<Entry>& entries) {
  for (const Entry& e : entries)
    if (e.key == kRecordKey && !e.isInt) Note(e.stringValue);
  return inner_->ReplaceAll(entries);
}

}  // namespace busker
