#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "platform/PrefsStore.h"

namespace busker {

// A store that writes down every game record it is given before passing it
// on: each value of "sv4" is appended to a file, one a line, and the line is
// on its way to the disk before the store below sees the record. Whatever
// record the store holds after a crash is therefore one of those lines (or
// one it held before the journal began). Everything else goes straight
// through. Used by scripted runs that are killed on purpose.
class JournalingPrefsStore : public PrefsStore {
 public:
  // `ok()` is false when the file cannot be opened for appending.
  JournalingPrefsStore(std::unique_ptr<PrefsStore> inner, const std::string& path);
  ~JournalingPrefsStore() override;

  bool ok() const { return file_ != nullptr; }

  bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
  std::int64_t GetInt(const std::string& key, std::int64_t fallback) const override {
    return inner_->GetInt(key, fallback);
  }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return inner_->GetString(key, fallback);
  }
  void SetInt(const std::string& key, std::int64_t value) override { inner_->SetInt(key, value); }
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override { inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  std::vector<Entry> All() const override { return inner_->All(); }
  bool ReplaceAll(const std::vector<Entry>& entries) override;
  bool Writable() const override { return inner_->Writable(); }
  void HoldWritesUntilEndOfFrame(bool hold) override { inner_->HoldWritesUntilEndOfFrame(hold); }
  void EndOfFrame() override { inner_->EndOfFrame(); }
  void MakeDurable() override { inner_->MakeDurable(); }

 private:
  void Note(const std::string& record);
  std::unique_ptr<PrefsStore> inner_;
  std::FILE* file_ = nullptr;
};

}  // namespace busker
