#pragma once
#include <map>

#include "platform/PrefsStore.h"

namespace busker {

// The key-value store kept in memory: for tests and throwaway headless runs.
class MemoryPrefsStore : public PrefsStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  std::int64_t GetInt(const std::string& key, std::int64_t fallback) const override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetInt(const std::string& key, std::int64_t value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  std::vector<Entry> All() const override;
  bool ReplaceAll(const std::vector<Entry>& entries) override;
  int writes() const { return writes_; }
  bool Writable() const override { return writable; }

  // Tests set this to play a device that refuses writes; values are kept all the same.
  bool writable = true;

 private:
  std::map<std::string, Entry> values_;
  int writes_ = 0;
};

}  // namespace busker
