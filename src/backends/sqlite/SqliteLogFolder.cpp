#include "backends/sqlite/SqliteLogFolder.h"

#include <sqlite3.h>

#include <system_error>

namespace busker {

SqliteLogFolder::SqliteLogFolder(std::string path) : path_(std::move(path)) {}

SqliteLogFolder::~SqliteLogFolder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool SqliteLogFolder::Fold() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (asked_) return true;
    if (!worker_.joinable()) {
      // Called from inside the library, which an exception must not cross.
      try {
        worker_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        return false;
      }
    }
    asked_ = true;
  }
  wake_.notify_all();
  return true;
}

void SqliteLogFolder::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !asked_; });
}

sqlite3* SqliteLogFolder::Open() const {
  sqlite3* db = nullptr;
  // The owner made the file; this connection never creates one.
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      // A connection learns that the file keeps a log only once it has read
      // it; until then a fold would find nothing to fold.
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
    return db;
  sqlite3_close_v2(db);
  return nullptr;
}

void SqliteLogFolder::Run() {
  sqlite3* db = nullptr;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return asked_ || stopping_; });
    // A fold not yet begun is left to the owner, whose closing folds the log.
    if (stopping_) break;
    lock.unlock();
    if (!db) db = Open();
    // Passive: it copies what no reader still needs and never holds off the
    // owner's writes; a busy or refused fold is tried again when asked.
    if (db) sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    asked_ = false;
    done_.notify_all();
  }
  lock.unlock();
  sqlite3_close_v2(db);
}

}  // namespace busker
