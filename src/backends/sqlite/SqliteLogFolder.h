#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace busker {

// Folds a store's write-ahead log into its file on a thread of its own, over a
// connection of its own, so that the game thread never waits for the fold's
// disk syncs while it plays. SQLite lets the owner go on writing while
// another connection folds; the owner only waits, before its next write,
// for a fold still running, so that the log is cut back at that write as it
// would be after a fold of its own and never outgrows its bounds. The thread
// starts with the first fold asked for and its connection opens then; a fold
// that fails (the device refuses, another program folds) leaves every save
// in the log, safe from a crash as before, and is asked for again by the
// owner's next write. Destroying it waits for a fold under way and closes its
// connection before the owner closes its own.
class SqliteLogFolder {
 public:
  explicit SqliteLogFolder(std::string path);
  ~SqliteLogFolder();
  SqliteLogFolder(const SqliteLogFolder&) = delete;
  SqliteLogFolder& operator=(const SqliteLogFolder&) = delete;

  // Asks for a fold and returns at once; one asked for while another runs is
  // the same fold. False when no thread can be started for it: the owner
  // folds the log itself then.
  bool Fold();
  // Returns once no fold is asked for or running.
  void Wait();

 private:
  void Run();
  sqlite3* Open() const;

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  bool asked_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace busker
