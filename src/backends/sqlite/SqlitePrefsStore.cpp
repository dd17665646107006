#include "backends/sqlite/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "backends/sqlite/SqliteLogFolder.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace busker {

namespace fs = std::filesystem;

namespace {

// Opening may wait for a moment on another connection finishing its write; a
// write during play must not stall the frame for long.
constexpr int kOpenBusyMs = 2000;
constexpr int kWriteBusyMs = 50;

// A new store is made of 1 KB pages, so the save record (about 500 bytes) sits
// whole in one table page and each save adds one small page to the log. A
// store made before keeps the page size it was made with.
constexpr int kNewPageSize = 1024;
// The log is folded into the file once it holds this many bytes of pages, and
// cut back only when it outgrew the limit. A fold costs three disk syncs
// whatever the log holds, so the larger the log, the less a save costs on
// average: with 1 KB pages a fold comes every 256 saves. Both stay small
// enough for saving to go on with little free space on the device.
constexpr int kLogBudget = 256 * 1024;
constexpr int kLogLimit = 384 * 1024;

// Our own code for "the file is a database but not one of ours": handled like
// a damaged file.
constexpr int kMalformed = SQLITE_CORRUPT;

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

const char* const kStatements[] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    // Updated in place: a replace would delete the row and insert it anew,
    // touching the key's index and the free list besides the row's own page.
    ("INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
     "SET kind = excluded.kind, int_value = excluded.int_value, text_value = excluded.text_value"),
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// The store may be opened before the game's context exists (the command line's
// save export, say); its messages must not be lost then.
void Report(Log::Level level, const std::string& text) {
  if (Context::Current()) {
    Ctx().log.Write(level, text);
  } else {
    std::cerr << (level == Log::Level::Error ? "error: " : "") << text << '\n';
  }
}

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Whether this user is denied the store file or one of its journals. Asked
// only after SQLite failed to open it, to tell a refusal from damage.
bool Refused(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string p = path + suffix;
    if (!Exists(p)) continue;
    // Opened for reading and writing, but nothing is written.
    errno = 0;
    if (std::FILE* f = std::fopen(p.c_str(), "r+b")) {
      std::fclose(f);
      continue;
    }
    if (errno == EACCES || errno == EPERM) return true;
  }
  return false;
}

int Exec(sqlite3* db, const char* sql, std::string& why) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) why = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc;
}

// Runs a prepared statement to its end and makes it ready for the next use.
int Run(sqlite3_stmt* s) {
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PageSize(sqlite3* db, int& pageSize, std::string& why) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
    pageSize = rc == SQLITE_OK ? sqlite3_column_int(s, 0) : 0;
  }
  if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
  if (rc == SQLITE_OK && pageSize <= 0) {
    rc = kMalformed;
    why = "the file gives no page size";
  }
  sqlite3_finalize(s);
  return rc;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
  std::string why;
  int rc = OpenConnection(true, why);
  if (rc == SQLITE_OK) return;

  int primary = rc & 0xff;
  bool exists = Exists(path_);
  if (primary == SQLITE_CANTOPEN && !exists) {
    // Nothing to rescue; the folder is missing or refuses a new file.
    retryOpen_ = true;
    writeFailing_ = true;
    Report(Log::Level::Error, "The saved game " + path_ + " cannot be created (" + why +
                                  "); changes are kept in memory and tried again with each write.");
    openProblem_ =
        "Your game cannot be saved right now. Your progress is kept while the game runs and "
        "saved as soon as the device allows.";
    return;
  }
  if (Refused(path_)) {
    // Another user's file, or one this user may not touch: not damage, and
    // not ours to move. It stays where it is for whoever may open it.
    detached_ = true;
    Report(Log::Level::Error, "The saved game " + path_ + " cannot be opened: permission denied (" + why +
                                  "); it is left where it is and this session is kept in memory only.");
    openProblem_ =
        "Your saved game cannot be opened: this user is not allowed to read or change it. It was left "
        "where it is, and the progress of this session will not be saved.";
    return;
  }
  bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
  if (damaged && mode_ == Mode::LeaveAsFound) {
    detached_ = true;
    Report(Log::Level::Error, "The saved game " + path_ + " could not be read (" + why + ").");
    openProblem_ = "The saved game could not be read (" + why + ").";
    return;
  }
  std::string moved;
  if (damaged && MoveAside(moved)) {
    Report(Log::Level::Error, "The saved game " + path_ + " could not be read (" + why +
                                  "); it was moved to " + moved + " and a new one started.");
    openProblem_ = "Your saved game could not be read. It was kept as " + moved +
                   " and a new game was started.";
    std::string again;
    if (OpenConnection(false, again) != SQLITE_OK) {
      retryOpen_ = true;
      writeFailing_ = true;
      Report(Log::Level::Error, "A new saved game cannot be created at " + path_ + " (" + again +
                                    "); changes are kept in memory and tried again with each write.");
    }
    return;
  }
  // Busy, locked, unreadable and impossible to set aside: the file is left
  // exactly as it is, and this session is not written over it.
  detached_ = true;
  Report(Log::Level::Error, "The saved game " + path_ + " could not be opened (" + why +
                                "); it is left untouched and this session is kept in memory only.");
  openProblem_ =
      "Your saved game could not be opened. It was left as it is, and the progress of this "
      "session will not be saved.";
}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (unsavedCount() > 0) Flush();
  CloseConnection();
}

int SqlitePrefsStore::OpenConnection(bool load, std::string& why) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = Setup(load, why);
  else why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (rc != SQLITE_OK) CloseConnection();
  return rc;
}

int SqlitePrefsStore::Setup(bool load, std::string& why) {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyMs);
  // Until the file proves to be ours, closing must not delete its journal,
  // which would otherwise go when a damaged file is closed to be moved aside.
  int keepJournal = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepJournal);

  // Everything is checked before the first change to the file, so that a file
  // moved aside is kept exactly as it was found.
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      std::string result = text ? text : "";
      rc = result == "ok" ? SQLITE_OK : kMalformed;
      if (rc != SQLITE_OK) why = "integrity check: " + result;
    } else {
      why = sqlite3_errmsg(db_);
    }
  } else {
    why = sqlite3_errmsg(db_);
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) return rc;

  // A table of that name from anything else is not ours to write into.
  sqlite3_stmt* info = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &info,
                          nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return rc;
  }
  std::string columns;
  while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
    auto name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
    columns += std::string(name ? name : "") + (sqlite3_column_int(info, 1) ? "*" : "") + " ";
  }
  sqlite3_finalize(info);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return rc;
  }
  if (!columns.empty() && columns != "key* kind int_value text_value ") {
    why = "the table has the columns " + columns;
    return kMalformed;
  }
  if (load && !columns.empty()) {
    rc = Load(why);
    if (rc != SQLITE_OK) return rc;
  }

  // The page size is fixed when the first page is written, which switching
  // to the log does; for a file that already has pages this does nothing.
  if (columns.empty()) {
    rc = Exec(db_, ("PRAGMA page_size=" + std::to_string(kNewPageSize)).c_str(), why);
    if (rc != SQLITE_OK) return rc;
  }
  rc = Exec(db_, "PRAGMA journal_mode=WAL", why);
  if (rc == SQLITE_OK) rc = Exec(db_, "PRAGMA synchronous=NORMAL", why);
  // The log is folded into the file at a fixed size and cut back after, so
  // saving needs only a little free space: on a nearly full disk a log left
  // to grow to its usual megabytes would start failing writes long before
  // the save itself has no room. The limit lies well above the fold's size
  // and its frame headers, so the log is written over in place rather than
  // cut off and grown again at every fold, which made the fold's disk syncs
  // write the file's size too.
  int pageSize = 0;
  if (rc == SQLITE_OK) rc = PageSize(db_, pageSize, why);
  // Where the library may be used from two threads, the fold is not left to
  // it, which would run it inside the commit that filled the log: the
  // commit only asks for it (LogGrew), and the folder runs it beside the game.
  const bool folderThread = sqlite3_threadsafe() != 0;
  if (rc == SQLITE_OK) {
    foldPages_ = std::max(1, kLogBudget / pageSize);
    rc = Exec(db_, ("PRAGMA wal_autocheckpoint=" + std::to_string(folderThread ? 0 : foldPages_)).c_str(), why);
  }
  if (rc == SQLITE_OK) rc = Exec(db_, ("PRAGMA journal_size_limit=" + std::to_string(kLogLimit)).c_str(), why);
  // A table with row ids: in a table keyed by text alone, a row is stored the
  // way an index entry is, and a row of more than a quarter of a page
  // overflows into pages of its own.
  if (rc == SQLITE_OK && columns.empty()) {
    rc = Exec(db_,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "int_value INTEGER, text_value TEXT)",
              why);
  }
  if (rc != SQLITE_OK) return rc;
  for (int i = 0; i < kStmtCount; ++i) {
    rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr);
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(db_);
      return rc;
    }
  }
  keepJournal = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepJournal);
  sqlite3_busy_timeout(db_, kWriteBusyMs);
  if (folderThread) {
    folder_ = std::make_unique<SqliteLogFolder>(path_);
    sqlite3_wal_hook(db_, &SqlitePrefsStore::LogGrew, this);
  }
  return SQLITE_OK;
}

int SqlitePrefsStore::LogGrew(void* self, sqlite3* db, const char* name, int pages) {
  auto* store = static_cast<SqlitePrefsStore*>(self);
  if (pages >= store->foldPages_ && !store->folder_->Fold())
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

int SqlitePrefsStore::Load(std::string& why) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, text_value FROM prefs", -1, &s, nullptr);
  std::map<std::string, Entry> loaded;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) break;
    int kind = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int(s, 1) : -1;
    bool shaped = sqlite3_column_type(s, 0) == SQLITE_TEXT &&
                  ((kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) ||
                   (kind == kKindString && sqlite3_column_type(s, 3) == SQLITE_TEXT));
    if (!shaped) {
      sqlite3_finalize(s);
      why = "a stored row has an unknown shape";
      return kMalformed;
    }
    Entry e;
    e.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
    e.isInt = kind == kKindInt;
    if (e.isInt) {
      e.intValue = sqlite3_column_int64(s, 2);
    } else {
      e.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)),
                           sqlite3_column_bytes(s, 3));
    }
    loaded[e.key] = std::move(e);
  }
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return rc;
  mirror_ = std::move(loaded);
  return SQLITE_OK;
}

void SqlitePrefsStore::CloseConnection() {
  // The folder's connection goes first, so that this one closes last and
  // folds the log and removes it as it does alone.
  folder_.reset();
  for (auto& s : stmts_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqlitePrefsStore::MoveAside(std::string& movedTo) {
  std::string base = path_ + ".damaged-" + Stamp();
  std::string target = base;
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec) {
    Report(Log::Level::Error, "Could not move the damaged saved game " + path_ + " aside: " + ec.message());
    return false;
  }
  // The journal files belong to the moved file; a new store must not pick them up.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (!Exists(path_ + suffix)) continue;
    fs::rename(path_ + suffix, target + suffix, ec);
    if (ec) {
      Report(Log::Level::Error, "Could not move " + path_ + suffix + " aside: " + ec.message());
    }
  }
  movedTo = target;
  return true;
}

bool SqlitePrefsStore::Flush() {
  if (unsavedCount() == 0) return true;
  if (detached_) return false;
  std::string why;
  if (!db_) {
    if (!retryOpen_ || OpenConnection(false, why) != SQLITE_OK) {
      NoteFailure(why);
      return false;
    }
    // Whatever the new file holds, this session's memory is the truth.
    retryOpen_ = false;
    clearPending_ = true;
  }
  if (WritePending(why) != SQLITE_OK) {
    NoteFailure(why);
    return false;
  }
  dirty_.clear();
  clearPending_ = false;
  if (writeFailing_) {
    writeFailing_ = false;
    Report(Log::Level::Info, "The saved game " + path_ + " is stored again.");
  }
  return true;
}

int SqlitePrefsStore::WritePending(std::string& why) {
  // A fold still under way finishes first: writing past it would keep the
  // log from being cut back at this write.
  if (folder_) folder_->Wait();
  // A single change is one statement, and a statement is its own transaction,
  // as safe as one begun and committed around it: the frame's usual save
  // costs one run instead of three.
  const bool alone = !clearPending_ && dirty_.size() == 1;
  int rc = alone ? SQLITE_OK : Run(stmts_[kBegin]);
  if (rc == SQLITE_OK && clearPending_) rc = Run(stmts_[kDeleteAll]);
  for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
    const std::string& key = *it;
    auto found = mirror_.find(key);
    if (found == mirror_.end()) {
      sqlite3_stmt* s = stmts_[kDeleteOne];
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = Run(s);
      continue;
    }
    const Entry& e = found->second;
    sqlite3_stmt* s = stmts_[kUpsert];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, e.isInt ? kKindInt : kKindString);
    if (e.isInt) {
      sqlite3_bind_int64(s, 3, e.intValue);
      sqlite3_bind_null(s, 4);
    } else {
      sqlite3_bind_null(s, 3);
      sqlite3_bind_text(s, 4, e.stringValue.data(), static_cast<int>(e.stringValue.size()), SQLITE_STATIC);
    }
    rc = Run(s);
  }
  if (rc == SQLITE_OK && !alone) rc = Run(stmts_[kCommit]);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Run(stmts_[kRollback]);
  }
  return rc;
}

void SqlitePrefsStore::MakeDurable() {
  if (!Flush() || !db_) return;
  if (folder_) folder_->Wait();
  // A commit syncs nothing (synchronous NORMAL): a crash of the game loses no
  // save, but a power loss may take back those since the last fold, which
  // comes only once in a few hundred saves. A fold syncs the log, copies it
  // into the file and syncs that. One that cannot run now (another
  // connection is folding) leaves every save in the log, where it is safe
  // from a crash as before.
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePrefsStore::NoteFailure(const std::string& why) {
  if (writeFailing_) return;
  writeFailing_ = true;
  Report(Log::Level::Error, "Could not store the saved game " + path_ + " (" + why +
                                "); changes are kept in memory and tried again with the next write.");
}

void SqlitePrefsStore::Changed(const std::string& key) {
  dirty_.insert(key);
  if (!hold_) Flush();
}

void SqlitePrefsStore::HoldWritesUntilEndOfFrame(bool hold) {
  hold_ = hold;
  if (!hold) Flush();
}

std::int64_t SqlitePrefsStore::GetInt(const std::string& key, std::int64_t fallback) const {
  auto it = mirror_.find(key);
  return it != mirror_.end() && it->second.isInt ? it->second.intValue : fallback;
}

std::string SqlitePrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = mirror_.find(key);
  return it != mirror_.end() && !it->second.isInt ? it->second.stringValue : fallback;
}

// A key written again keeps its entry, and its text its room: the record,
// saved on every caught coin, is copied over the last one in place.
SqlitePrefsStore::Entry& SqlitePrefsStore::Slot(const std::string& key) {
  auto [it, added] = mirror_.try_emplace(key);
  if (added) it->second.key = key;
  return it->second;
}

void SqlitePrefsStore::SetInt(const std::string& key, std::int64_t value) {
  Entry& e = Slot(key);
  e.isInt = true;
  e.intValue = value;
  e.stringValue.clear();
  Changed(key);
}

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
  Entry& e = Slot(key);
  e.isInt = false;
  e.intValue = 0;
  e.stringValue = value;
  Changed(key);
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
  mirror_.erase(key);
  Changed(key);
}

void SqlitePrefsStore::DeleteAll() {
  mirror_.clear();
  dirty_.clear();
  clearPending_ = true;
  Flush();
}

std::vector<PrefsStore::Entry> SqlitePrefsStore::All() const {
  std::vector<Entry> out;
  out.reserve(mirror_.size());
  for (auto& [k, e] : mirror_) out.push_back(e);
  return out;
}

bool SqlitePrefsStore::ReplaceAll(const std::vector<Entry>& entries) {
  mirror_.clear();
  dirty_.clear();
  for (auto& e : entries) {
    mirror_[e.key] = e.isInt ? Entry{e.key, true, e.intValue, {}} : Entry{e.key, false, 0, e.stringValue};
    dirty_.insert(e.key);
  }
  clearPending_ = true;
  return Flush();
}

}  // namespace busker
