#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace busker {

class SqliteLogFolder;

// The player's key-value store in one SQLite file (WAL journal, synchronous
// NORMAL). Every value is also held in memory, so reads never touch the disk.
// Each write is stored at once in its own transaction, so a crash leaves every
// key at its old or its new value. When the device refuses a write the change
// stays in memory (reads see it), the failure is logged once, and every later
// write first tries again to store all that is still pending. A file that is not
// a readable store is moved aside, never deleted, and a new one started; one
// this user may not open is left in place and the session kept in memory. The
// player-facing note about either is in openProblem(). The write-ahead log is
// kept to a few hundred KB so that saving works on a nearly full disk; it is
// folded into the file once in a few hundred saves, as each fold costs disk
// syncs, on a thread of its own (SqliteLogFolder), and at once, on this one,
// when the game goes to the background. Main thread only.
class SqlitePrefsStore : public PrefsStore {
 public:
  // How a file that is not a readable store is met: the game moves it aside
  // and starts anew; a backup taken of it leaves it exactly as found.
  enum class Mode { Repair, LeaveAsFound };

  explicit SqlitePrefsStore(std::string path, Mode mode = Mode::Repair);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  bool HasKey(const std::string& key) const override { return mirror_.count(key) > 0; }
  std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetInt(const std::string& key, std::int64_t value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<Entry> All() const override;
  // False when the new content could not be stored yet (it is kept in memory
  // and tried again with the next write).
  bool ReplaceAll(const std::vector<Entry>& entries) override;

  // What the player should be told about opening the saved game; empty when it
  // opened cleanly.
  std::string openProblem() const { return openProblem_; }
  // False while changes are held in memory only.
  bool Writable() const override { return !writeFailing_ && !detached_; }
  // Tries to store everything still pending; true when nothing is left.
  bool Flush();
  // While held, a write waits in memory for the end of its frame.
  void HoldWritesUntilEndOfFrame(bool hold) override;
  void EndOfFrame() override { Flush(); }
  // Folds the log into the file now: its saves are synced to the device.
  void MakeDurable() override;
  // Changes held in memory only: pending keys, plus one for a pending clear.
  std::size_t unsavedCount() const { return dirty_.size() + (clearPending_ ? 1 : 0); }
  const std::string& path() const { return path_; }

 private:
  enum Stmt { kBegin, kCommit, kRollback, kUpsert, kDeleteOne, kDeleteAll, kStmtCount };

  int OpenConnection(bool load, std::string& why);
  int Setup(bool load, std::string& why);
  int Load(std::string& why);
  void CloseConnection();
  bool MoveAside(std::string& movedTo);
  int WritePending(std::string& why);
  void NoteFailure(const std::string& why);
  void Changed(const std::string& key);
  static int LogGrew(void* self, sqlite3* db, const char* name, int pages);
  Entry& Slot(const std::string& key);

  std::string path_;
  Mode mode_;
  sqlite3* db_ = nullptr;
  std::array<sqlite3_stmt*, kStmtCount> stmts_{};
  // The log's size in pages at which it is folded, and who folds it.
  int foldPages_ = 0;
  std::unique_ptr<SqliteLogFolder> folder_;
  std::map<std::string, Entry> mirror_;
  std::set<std::string> dirty_;
  bool clearPending_ = false;
  // No connection yet (the file could not be created): each write tries again.
  bool retryOpen_ = false;
  // The file is there but unusable and could not be moved aside: it is left
  // alone and this session lives in memory only.
  bool detached_ = false;
  bool hold_ = false;  // writes wait for EndOfFrame
  bool writeFailing_ = false;
  std::string openProblem_;
};

}  // namespace busker
