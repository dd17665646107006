/*
 * Keeps each preference as an entry marked as integer or string, and counts the writes.
 */
#include "backends/headless/MemoryPrefsStore.h"

namespace busker {

// A key that holds a string gives the fallback; nothing is converted. GetString does the same for
// integers.
std::int64_t MemoryPrefsStore::GetInt(const std::string& key, std::int64_t fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.isInt ? it->second.intValue : fallback;
}

std::string MemoryPrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && !it->second.isInt ? it->second.stringValue : fallback;
}

void MemoryPrefsStore::SetInt(const std::string& key, std::int64_t value) {
  // The whole entry is replaced, so a key may change its type.
  values_[key] = Entry{key, true, value, {}};
  ++writes_;
}

void MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = Entry{key, false, 0, value};
  ++writes_;
}

std::vector<PrefsStore::Entry> MemoryPrefsStore::All() const {
  std::vector<Entry> out;
  for (auto& [k, e] : values_) out.push_back(e);
  return out;
}

bool MemoryPrefsStore::ReplaceAll(const std::vector<Entry>& entries) {
  values_.clear();
  // If a key occurs twice, the later entry wins. The whole replacement counts as one write.
  for (auto& e : entries) values_[e.key] = e;
  ++writes_;
  return true;
}

}  // namespace busker
