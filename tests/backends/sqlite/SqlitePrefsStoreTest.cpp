#include "backends/sqlite/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "platform/Context.h"
#include "platform/Engine.h"

namespace busker {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<PrefsStore::Entry>;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void RawSql(const fs::path& p, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(p.c_str(), &db));
  char* msg = nullptr;
  EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg)) << (msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
}

std::string IntegrityCheck(const fs::path& p) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  std::string result = "no answer";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return result;
}

int CountLogLines(const Context& ctx, const std::string& fragment) {
  int n = 0;
  for (auto& line : ctx.log.recent()) n += line.find(fragment) != std::string::npos;
  return n;
}

bool SameEntries(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].isInt != b[i].isInt) return false;
    if (a[i].isInt ? a[i].intValue != b[i].intValue : a[i].stringValue != b[i].stringValue) return false;
  }
  return true;
}

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/busker-store-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir_ = tmpl;
    path_ = dir_ / "prefs.db";
    ctx_.log.SetQuiet(true);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  fs::path path_;
  Context ctx_;
  ContextScope scope_{ctx_};
};

TEST_F(SqlitePrefsStoreTest, KeepsValuesByKindAcrossReopen) {
  const std::string big(700, 'x');
  const std::string withNul("a\0b", 3);
  auto check = [&](const SqlitePrefsStore& s) {
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), s.GetInt("low"));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), s.GetInt("high"));
    EXPECT_EQ(big, s.GetString("sv4"));
    EXPECT_EQ(withNul, s.GetString("nul"));
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ("", s.GetString("empty", "fallback"));
    // A value is read only as the kind it was stored as.
    EXPECT_EQ(7, s.GetInt("sv4", 7));
    EXPECT_EQ("fb", s.GetString("high", "fb"));
    // The last write decides the kind.
    EXPECT_EQ(3, s.GetInt("turned"));
    EXPECT_EQ("none", s.GetString("turned", "none"));
    EXPECT_FALSE(s.HasKey("never"));
    std::vector<std::string> keys;
    for (auto& e : s.All()) keys.push_back(e.key);
    EXPECT_EQ((std::vector<std::string>{"empty", "high", "low", "nul", "sv4", "turned"}), keys);
  };
  {
    SqlitePrefsStore s(path_.string());
    EXPECT_EQ("", s.openProblem());
    s.SetInt("low", std::numeric_limits<std::int64_t>::min());
    s.SetInt("high", std::numeric_limits<std::int64_t>::max());
    s.SetString("sv4", big);
    s.SetString("nul", withNul);
    s.SetString("empty", "");
    s.SetString("turned", "text");
    s.SetInt("turned", 3);
    check(s);
    EXPECT_EQ(0u, s.unsavedCount());
  }
  SqlitePrefsStore again(path_.string());
  EXPECT_EQ("", again.openProblem());
  check(again);
}

// Held, the saves of a frame reach the file together when it ends, the last
// of each key winning; pause and quit store at once, and so does a clear.
TEST_F(SqlitePrefsStoreTest, HeldWritesReachTheFileWhenTheFrameEnds) {
  auto onDisk = [&](const char* key) { return SqlitePrefsStore(path_.string()).GetString(key, "-"); };
  ctx_.services.prefs = std::make_unique<SqlitePrefsStore>(path_.string());
  PrefsStore& s = *ctx_.services.prefs;
  Engine engine(ctx_);
  s.SetString("sv4", "first");
  s.HoldWritesUntilEndOfFrame(true);
  s.SetString("sv4", "second");
  s.SetString("sv4", "third");
  s.SetString("rateUs", "1");
  EXPECT_EQ("third", s.GetString("sv4")) << "reads see the frame's writes";
  EXPECT_EQ("first", onDisk("sv4"));
  engine.Frame(1.0f / 60);
  EXPECT_EQ("third", onDisk("sv4"));
  EXPECT_EQ("1", onDisk("rateUs"));
  s.SetString("sv4", "paused");
  engine.Pause(true);
  EXPECT_EQ("paused", onDisk("sv4"));
  s.SetString("sv4", "quit");
  engine.Quit();
  EXPECT_EQ("quit", onDisk("sv4"));
  s.SetString("sv4", "cleared");
  s.DeleteAll();
  EXPECT_EQ("-", onDisk("sv4"));
}

// Saves reach the file itself only when the log is folded into it, once in
// many saves; going to the background folds it at once, so what the player
// did before he left stays even if the log's last pages never reached the
// device (a power loss in the background).
TEST_F(SqlitePrefsStoreTest, GoingToTheBackgroundPutsEverySaveInTheFileItself) {
  auto inFileAlone = [&] {
    const fs::path copy = dir_ / "alone.db";
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(copy.string() + suffix);
    fs::copy_file(path_, copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    std::string value = "-";
    if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = 'sv4'", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
  };
  ctx_.services.prefs = std::make_unique<SqlitePrefsStore>(path_.string());
  PrefsStore& s = *ctx_.services.prefs;
  Engine engine(ctx_);
  s.HoldWritesUntilEndOfFrame(true);
  s.SetString("sv4", "first");
  engine.Frame(1.0f / 60);
  s.SetString("sv4", "before leaving");
  EXPECT_EQ("-", inFileAlone()) << "only the log holds the saves so far";
  engine.Pause(true);
  EXPECT_EQ("before leaving", inFileAlone());
}

TEST_F(SqlitePrefsStoreTest, DeletesAndReplacementsAreStored) {
  {
    SqlitePrefsStore s(path_.string());
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "three");
    s.DeleteKey("b");
    s.DeleteKey("missing");
  }
  {
    SqlitePrefsStore s(path_.string());
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ("three", s.GetString("c"));
    s.DeleteAll();
    EXPECT_TRUE(s.All().empty());
    s.SetInt("after", 5);
  }
  {
    SqlitePrefsStore s(path_.string());
    EXPECT_TRUE(SameEntries(Entries{{"after", true, 5, ""}}, s.All()));
    s.SetString("old", "gone soon");
    EXPECT_TRUE(s.ReplaceAll({{"z", true, 26, ""}, {"m", false, 0, "em"}, {"after", false, 0, "text now"}}));
  }
  SqlitePrefsStore s(path_.string());
  EXPECT_TRUE(SameEntries(Entries{{"after", false, 0, "text now"}, {"m", false, 0, "em"}, {"z", true, 26, ""}},
                          s.All()));
}

// The writer that gets killed: every round replaces the whole store with one
// generation in one step, then adds two keys of the same generation one by one.
std::string Value(std::int64_t gen, const std::string& key) {
  std::string v = "gen=" + std::to_string(gen) + ";";
  for (int i = 0; i < 700; ++i) v += char('a' + (gen * 7 + i + key[0]) % 26);
  return v;
}

const std::vector<std::string> kGroup = {"a", "b", "c", "d", "e"};

[[noreturn]] void RunWriter(const std::string& path) {
  SqlitePrefsStore s(path);
  for (std::int64_t gen = s.GetInt("count") + 1;; ++gen) {
    Entries all;
    for (auto& k : kGroup) all.push_back({k, false, 0, Value(gen, k)});
    all.push_back({"count", true, gen, ""});
    s.ReplaceAll(all);
    s.SetString("solo", Value(gen, "solo"));
    s.SetInt("soloInt", gen);
  }
}

TEST_F(SqlitePrefsStoreTest, KilledWriterLeavesEveryKeyOldOrNewAndTheFileIntact) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(2000, 40000);
  std::int64_t lastCount = 0;
  for (int round = 0; round < 16; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunWriter(path_.string());
    usleep(delayUs(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SCOPED_TRACE("round " + std::to_string(round));
    {
      SqlitePrefsStore s(path_.string());
      ASSERT_EQ("", s.openProblem());
      std::int64_t count = s.GetInt("count");
      // Nothing that was stored is ever lost.
      EXPECT_GE(count, lastCount);
      lastCount = count;
      for (auto& k : kGroup) {
        EXPECT_EQ(count > 0, s.HasKey(k));
        if (count > 0) {
          EXPECT_EQ(Value(count, k), s.GetString(k)) << k;
        }
      }
      if (s.HasKey("solo")) {
        EXPECT_EQ(Value(count, "solo"), s.GetString("solo"));
      }
      if (s.HasKey("soloInt")) {
        EXPECT_TRUE(s.HasKey("solo"));
        EXPECT_EQ(count, s.GetInt("soloInt"));
      }
      EXPECT_LE(s.All().size(), kGroup.size() + 3);
    }
    EXPECT_EQ("ok", IntegrityCheck(path_));
  }
  // The writer got far enough for the rounds to mean something.
  EXPECT_GT(lastCount, 0);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class DamagedFileTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndANewStoreBegins) {
  GetParam().make(path_);
  const bool wasDir = fs::is_directory(path_);
  const std::string before = wasDir ? "" : Slurp(path_);
  std::string moved;
  {
    SqlitePrefsStore s(path_.string());
    EXPECT_TRUE(s.All().empty());
    EXPECT_NE(std::string::npos, s.openProblem().find("could not be read")) << s.openProblem();
    for (auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        moved = entry.path().string();
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_NE(std::string::npos, s.openProblem().find(moved));
    EXPECT_GE(CountLogLines(ctx_, moved), 1);
    s.SetInt("fresh", 1);
    EXPECT_EQ(0u, s.unsavedCount());
  }
  // The damaged file is kept as it was.
  if (wasDir) {
    EXPECT_TRUE(fs::exists(fs::path(moved) / "inside.txt"));
  } else {
    EXPECT_TRUE(before == Slurp(moved)) << "the moved file differs from the damaged one";
  }
  if (GetParam().name == std::string("GarbageWithJournals")) {
    EXPECT_EQ("wal junk", Slurp(moved + "-wal"));
    // The index file holds no data and SQLite may have reset it; it only has to move along.
    EXPECT_TRUE(fs::exists(moved + "-shm"));
  }
  SqlitePrefsStore again(path_.string());
  EXPECT_EQ("", again.openProblem());
  EXPECT_EQ(1, again.GetInt("fresh"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"GarbageWithJournals",
                   [](const fs::path& p) {
                     std::string junk;
                     for (int i = 0; i < 200; ++i) junk += "this is no database at all. ";
                     Spit(p, junk);
                     Spit(p.string() + "-wal", "wal junk");
                     Spit(p.string() + "-shm", "shm junk");
                   }},
        DamageCase{"ForeignTable",
                   [](const fs::path& p) { RawSql(p, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"); }},
        DamageCase{"RowOfUnknownKind",
                   [](const fs::path& p) {
                     RawSql(p,
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "int_value INTEGER, text_value TEXT) WITHOUT ROWID;"
                            "INSERT INTO prefs VALUES('sv4', 9, NULL, '{}');");
                   }},
        DamageCase{"TornPage",
                   [](const fs::path& p) {
                     {
                       SqlitePrefsStore s(p.string());
                       for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(300, 'v'));
                     }
                     std::string bytes = Slurp(p);
                     ASSERT_GT(bytes.size(), 3 * 4096u);
                     for (std::size_t i = 4096 + 0; i < 4096 + 64; ++i) bytes[i] = char(0xA5);
                     Spit(p, bytes);
                   }},
        DamageCase{"DirectoryInItsPlace",
                   [](const fs::path& p) {
                     fs::create_directory(p);
                     Spit(p / "inside.txt", "kept");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Another connection holding the write lock makes every write of ours fail
// for real, the same way for root as for anyone.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& p) {
    sqlite3_open(p.c_str(), &db_);
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
  }
  ~WriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(SqlitePrefsStoreTest, RefusedWritesStayInMemoryAndAreStoredWithTheNextWrite) {
  SqlitePrefsStore s(path_.string());
  s.SetString("sv4", "one");
  s.SetString("at", "then");
  {
    WriteLock lock(path_);
    s.SetString("sv4", "two");
    s.DeleteKey("at");
    s.SetInt("rateUs", 1);
    EXPECT_EQ("two", s.GetString("sv4"));
    EXPECT_FALSE(s.HasKey("at"));
    EXPECT_EQ(3u, s.unsavedCount());
    EXPECT_EQ(1, CountLogLines(ctx_, "Could not store"));
  }
  s.SetInt("notification", 2);
  EXPECT_EQ(0u, s.unsavedCount());
  {
    SqlitePrefsStore view(path_.string());
    EXPECT_TRUE(SameEntries(
        Entries{{"notification", true, 2, ""}, {"rateUs", true, 1, ""}, {"sv4", false, 0, "two"}}, view.All()));
  }
  // A clear refused by the device is carried out with the next write too.
  {
    WriteLock lock(path_);
    s.DeleteAll();
    s.SetInt("x", 1);
    EXPECT_EQ(2u, s.unsavedCount());
  }
  EXPECT_EQ(2, CountLogLines(ctx_, "Could not store"));
  EXPECT_TRUE(s.Flush());
  SqlitePrefsStore view(path_.string());
  EXPECT_TRUE(SameEntries(Entries{{"x", true, 1, ""}}, view.All()));
}

// A write refused halfway through, after its transaction began (here by a
// trigger on one value), is rolled back: the next save starts afresh.
TEST_F(SqlitePrefsStoreTest, AWriteRefusedMidTransactionDoesNotBlockTheNextOnes) {
  { SqlitePrefsStore(path_.string()).SetString("sv4", "one"); }
  RawSql(path_, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.text_value = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  SqlitePrefsStore s(path_.string());
  s.SetString("sv4", "refused");
  EXPECT_EQ(1u, s.unsavedCount());
  s.SetString("sv4", "two");
  s.SetInt("rateUs", 1);
  EXPECT_EQ(0u, s.unsavedCount());
  EXPECT_TRUE(s.Writable());
  SqlitePrefsStore view(path_.string());
  EXPECT_TRUE(SameEntries(Entries{{"rateUs", true, 1, ""}, {"sv4", false, 0, "two"}}, view.All()));
}

// What the device refused is tried once more when the store closes.
TEST_F(SqlitePrefsStoreTest, RefusedWritesAreStoredWhenTheStoreCloses) {
  {
    SqlitePrefsStore s(path_.string());
    {
      WriteLock lock(path_);
      s.SetString("sv4", "last");
      EXPECT_EQ(1u, s.unsavedCount());
    }
  }
  EXPECT_EQ("last", SqlitePrefsStore(path_.string()).GetString("sv4"));
}

TEST_F(SqlitePrefsStoreTest, MissingFolderKeepsChangesUntilItCanBeCreated) {
  fs::path folder = dir_ / "later";
  SqlitePrefsStore s((folder / "prefs.db").string());
  EXPECT_FALSE(s.openProblem().empty());
  s.SetString("sv4", "progress");
  s.SetInt("rateUs", 1);
  EXPECT_EQ(1, s.GetInt("rateUs"));
  EXPECT_EQ(2u, s.unsavedCount());
  fs::create_directory(folder);
  s.SetInt("notification", 0);
  EXPECT_EQ(0u, s.unsavedCount());
  EXPECT_EQ(1, CountLogLines(ctx_, "cannot be created"));
  EXPECT_EQ(1, CountLogLines(ctx_, "stored again"));
  SqlitePrefsStore view((folder / "prefs.db").string());
  EXPECT_TRUE(SameEntries(
      Entries{{"notification", true, 0, ""}, {"rateUs", true, 1, ""}, {"sv4", false, 0, "progress"}}, view.All()));
}

// A file that turns up in the folder before the store can open it is
// written over with this session's memory, not merged with it.
TEST_F(SqlitePrefsStoreTest, AStoreOpenedLateReplacesWhatTheFileHeld) {
  fs::path folder = dir_ / "later";
  SqlitePrefsStore s((folder / "prefs.db").string());
  s.SetString("sv4", "progress");
  fs::create_directory(folder);
  {
    SqlitePrefsStore other((folder / "prefs.db").string());
    other.SetString("sv4", "someone else's");
    other.SetInt("stale", 1);
  }
  s.SetInt("rateUs", 1);
  EXPECT_EQ(0u, s.unsavedCount());
  SqlitePrefsStore view((folder / "prefs.db").string());
  EXPECT_TRUE(SameEntries(Entries{{"rateUs", true, 1, ""}, {"sv4", false, 0, "progress"}}, view.All()));
}

TEST_F(SqlitePrefsStoreTest, LockedFileAtOpenIsLeftUntouched) {
  {
    SqlitePrefsStore s(path_.string());
    s.SetString("sv4", "mine");
  }
  sqlite3* other = nullptr;
  sqlite3_open(path_.c_str(), &other);
  // An exclusive lock in rollback mode keeps even readers out for the whole open.
  sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  {
    SqlitePrefsStore s(path_.string());
    EXPECT_FALSE(s.openProblem().empty());
    s.SetString("sv4", "would overwrite");
    EXPECT_EQ("would overwrite", s.GetString("sv4"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  for (auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(std::string::npos, entry.path().string().find(".damaged-"));
  SqlitePrefsStore s(path_.string());
  EXPECT_EQ("mine", s.GetString("sv4"));
}

// A store is made new, or found as the game made it before it used small
// pages: 4 KB pages and a table without row ids.
struct StoreFormat {
  const char* name;
  bool madeBefore;
  int pageSize;
};

class StoreFormatTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<StoreFormat> {
 protected:
  void SetUp() override {
    SqlitePrefsStoreTest::SetUp();
    if (GetParam().madeBefore) {
      RawSql(path_,
             "PRAGMA page_size=4096; PRAGMA journal_mode=WAL; "
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
             "int_value INTEGER, text_value TEXT) WITHOUT ROWID; "
             "INSERT INTO prefs VALUES('sv4', 1, NULL, '{\"coins\":80}'), ('rateUs', 0, 1, NULL);");
    }
  }
  int PageSize() const {
    sqlite3* db = nullptr;
    int size = 0;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      size = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return size;
  }
  std::uintmax_t LogSize() const {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path_.string() + "-wal", ec);
    return ec ? 0 : size;
  }
};

// A store of either kind opens with what it holds, takes saves and keeps the
// page size it was made with; the file stays sound.
TEST_P(StoreFormatTest, OpensKeepsItsPagesAndTakesSaves) {
  {
    SqlitePrefsStore s(path_.string());
    EXPECT_EQ("", s.openProblem());
    if (GetParam().madeBefore) {
      EXPECT_EQ("{\"coins\":80}", s.GetString("sv4"));
      EXPECT_EQ(1, s.GetInt("rateUs"));
    }
    s.SetString("sv4", std::string(495, 'r'));
    s.SetInt("at", 12);
    s.DeleteKey("rateUs");
    EXPECT_EQ(0u, s.unsavedCount());
  }
  SqlitePrefsStore again(path_.string());
  EXPECT_EQ("", again.openProblem());
  EXPECT_EQ(std::string(495, 'r'), again.GetString("sv4"));
  EXPECT_EQ(12, again.GetInt("at"));
  EXPECT_FALSE(again.HasKey("rateUs"));
  EXPECT_EQ(GetParam().pageSize, PageSize());
  EXPECT_EQ("ok", IntegrityCheck(path_));
}

// Saving the record again changes one page of the table and nothing else: no
// row moved, no index entry or free page touched. The log grows by one page
// and its frame header a save.
TEST_P(StoreFormatTest, EachSaveOfTheRecordAddsOnePageToTheLog) {
  SqlitePrefsStore s(path_.string());
  s.SetString("at", "1766600000");
  for (int i = 0; i < 4; ++i) s.SetString("sv4", "{\"coins\":" + std::to_string(1000 + i) + std::string(480, 'x'));
  const std::uintmax_t before = LogSize();
  const int saves = 20;
  for (int i = 0; i < saves; ++i) {
    s.SetString("sv4", "{\"coins\":" + std::to_string(2000 + i) + std::string(480, 'x'));
  }
  EXPECT_EQ(0u, s.unsavedCount());
  EXPECT_EQ(static_cast<std::uintmax_t>(saves) * (GetParam().pageSize + 24), LogSize() - before);
}

// A save of a few KB written hundreds of times must not need megabytes of log:
// it is folded into the file at a few hundred KB.
TEST_P(StoreFormatTest, LogStaysSmallOverManySaves) {
  SqlitePrefsStore s(path_.string());
  std::uintmax_t largest = 0;
  for (int i = 0; i < 300; ++i) {
    s.SetString("sv4", std::string(8000, char('a' + i % 26)));
    largest = std::max(largest, LogSize());
  }
  EXPECT_EQ(0u, s.unsavedCount());
  EXPECT_LE(largest, 300u * 1024) << "the write-ahead log grew to " << largest << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Formats, StoreFormatTest,
                         ::testing::Values(StoreFormat{"New", false, 1024}, StoreFormat{"MadeBefore", true, 4096}),
                         [](const ::testing::TestParamInfo<StoreFormat>& info) { return std::string(info.param.name); });

// Writable() is what the game shows the player: false from the first refused
// write, true again once the next write went through.
TEST_F(SqlitePrefsStoreTest, WritableFollowsTheDevice) {
  SqlitePrefsStore s(path_.string());
  s.SetString("sv4", "one");
  EXPECT_TRUE(s.Writable());
  {
    WriteLock lock(path_);
    EXPECT_TRUE(s.Writable());  // nothing refused yet
    s.SetString("sv4", "two");
    EXPECT_FALSE(s.Writable());
  }
  EXPECT_FALSE(s.Writable());  // not known until it is tried again
  s.SetString("sv4", "three");
  EXPECT_TRUE(s.Writable());
}

// A real small disk, where the system lets this test make one.
class SmallDiskTest : public SqlitePrefsStoreTest {
 protected:
  void SetUp() override {
    SqlitePrefsStoreTest::SetUp();
    mount_ = dir_ / "disk";
    fs::create_directory(mount_);
    if (geteuid() != 0 || mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=512k") != 0)
      GTEST_SKIP() << "no small disk can be mounted here";
    mounted_ = true;
    store_ = mount_ / "prefs.db";
  }
  void TearDown() override {
    if (mounted_) umount(mount_.c_str());
    SqlitePrefsStoreTest::TearDown();
  }
  // Fills the disk up to `leave` bytes free.
  void Fill(std::uintmax_t leave) {
    std::uintmax_t free = fs::space(mount_).available;
    if (free > leave) Spit(mount_ / "filler", std::string(free - leave, 'f'));
  }
  fs::path mount_, store_;
  bool mounted_ = false;
};

TEST_F(SmallDiskTest, SavingGoesOnWithLittleRoomAndRecoversWhenThereIsNone) {
  const std::string save(8000, 's');
  SqlitePrefsStore s(store_.string());
  s.SetString("sv4", save);
  // Room for the log at its fullest (a fold's worth of pages and one more
  // save), and little else.
  Fill(288 * 1024);
  for (int i = 0; i < 300; ++i) {
    s.SetInt("coins", i);
    s.SetString("sv4", save);
    ASSERT_EQ(0u, s.unsavedCount()) << "save " << i << " failed";
  }
  // No room at all: kept in memory, said once, stored with the next save
  // once there is room again. The log's own pages are written over first,
  // so it takes more than a log's worth of new keys to run out.
  Fill(0);
  for (int i = 0; i < 200 && s.Writable(); ++i) s.SetString("k" + std::to_string(i), std::string(4000, 'x'));
  EXPECT_FALSE(s.Writable());
  EXPECT_GT(s.unsavedCount(), 0u);
  fs::remove(mount_ / "filler");
  s.SetInt("coins", 1000);
  EXPECT_TRUE(s.Writable());
  EXPECT_EQ(0u, s.unsavedCount());
  EXPECT_EQ(1, CountLogLines(ctx_, "Could not store"));
  EXPECT_EQ(1, CountLogLines(ctx_, "stored again"));
  SqlitePrefsStore view(store_.string());
  EXPECT_EQ(1000, view.GetInt("coins"));
  EXPECT_EQ(save, view.GetString("sv4"));
}

// A file this user may not open is another's, not damage: it stays where it is.
TEST_F(SqlitePrefsStoreTest, FileOfAnotherUserIsLeftInPlace) {
  {
    SqlitePrefsStore s(path_.string());
    s.SetString("sv4", "theirs");
  }
  const std::string before = Slurp(path_);
  ASSERT_EQ(0, chmod(path_.c_str(), 0600));
  ASSERT_EQ(0, chmod(dir_.c_str(), 0777));  // moving it aside would succeed
  // Root may open anything, so the refused user is played by a child that
  // gives root up; anyone else is refused by the file's mode alone.
  auto open = [&] {
    SqlitePrefsStore s(path_.string());
    bool told = s.openProblem().find("not allowed") != std::string::npos;
    s.SetString("sv4", "session");
    return told && !s.Writable() && s.GetString("sv4") == "session";
  };
  if (geteuid() == 0) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(open() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
  } else {
    ASSERT_EQ(0, chmod(path_.c_str(), 0));
    EXPECT_TRUE(open());
    chmod(path_.c_str(), 0600);
  }
  EXPECT_EQ(before, Slurp(path_));
  for (auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(std::string::npos, entry.path().string().find(".damaged-")) << entry.path();
}

}  // namespace
}  // namespace busker
