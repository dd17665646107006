#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace busker {

// The persistent key-value store: integer and string values by key. Every write
// is stored on return, safe from a crash of the game (MakeDurable makes it safe
// from a power loss too), or, where the device refuses, kept in memory and
// tried again with the next write; a write never throws.
class PrefsStore {
 public:
  struct Entry {
    std::string key;
    bool isInt = false;
    std::int64_t intValue = 0;
    std::string stringValue;
  };

  virtual ~PrefsStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetInt(const std::string& key, std::int64_t value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every entry, ordered by key.
  virtual std::vector<Entry> All() const = 0;
  // Replaces the whole content in one step: all old keys gone, these present.
  virtual bool ReplaceAll(const std::vector<Entry>& entries) = 0;
  // False while the device refuses writes and changes live in memory only,
  // so the game can tell the player his progress is not being saved.
  virtual bool Writable() const { return true; }

  // A store may hold the writes of a frame and put them on the device together
  // when the frame ends (the last value of each key wins, one commit a frame);
  // the engine calls EndOfFrame after every frame, on pause and on quit.
  // Reads always see the latest writes. Clearing or replacing everything is
  // never held.
  virtual void HoldWritesUntilEndOfFrame(bool /*hold*/) {}
  virtual void EndOfFrame() {}
  // Puts every stored write beyond a power loss too, not only beyond a crash
  // of the game; the engine calls it when the game goes to the background,
  // after EndOfFrame. It may take a few disk syncs.
  virtual void MakeDurable() {}
};

}  // namespace busker
