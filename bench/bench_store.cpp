// What one save costs: the record (about 700 bytes) written through the
// key-value store, beside the plain way of writing a file safely (write, fsync,
// rename over the old one). Each operation is timed on its own so that the
// median and the 99th percentile show, not only the mean; both run in a fresh
// folder under /tmp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sqlite/SqlitePrefsStore.h"
#include "content/Content.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "platform/Context.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 2000;

// A fresh folder under /tmp, removed with everything in it afterwards.
struct TempDir {
  TempDir() {
    char tmpl[] = "/tmp/busker-bench-XXXXXX";
    path = mkdtemp(tmpl) ? tmpl : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  fs::path path;
};

// A few records of the real size that differ, as successive saves do.
std::vector<std::string> Records() {
  std::vector<std::string> out;
  for (int i = 0; i < 16; ++i) {
    std::string r = "{\"coins\":" + std::to_string(1000 + i) + ",";
    r.resize(699, 'x');
    out.push_back(r + "}");
  }
  return out;
}

void Spread(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["max_us"] = us.back();
}

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

void BM_StoreWrite700(benchmark::State& state) {
  busker::Context ctx;
  busker::ContextScope scope(ctx);
  TempDir dir;
  busker::SqlitePrefsStore store((dir.path / "prefs.db").string());
  const auto records = Records();
  std::vector<double> us;
  us.reserve(kWrites);
  std::size_t i = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    store.SetString("sv4", records[i++ % records.size()]);
    us.push_back(Micros(t0, Clock::now()));
  }
  if (store.unsavedCount() > 0) state.SkipWithError("the store refused writes");
  Spread(state, us);
}
BENCHMARK(BM_StoreWrite700)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

void BM_FileWriteFsyncRename700(benchmark::State& state) {
  TempDir dir;
  const std::string target = (dir.path / "sv4.json").string();
  const std::string temp = target + ".tmp";
  const auto records = Records();
  std::vector<double> us;
  us.reserve(kWrites);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& r = records[i++ % records.size()];
    auto t0 = Clock::now();
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && write(fd, r.data(), r.size()) == static_cast<ssize_t>(r.size()) && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    us.push_back(Micros(t0, Clock::now()));
    if (!ok) {
      state.SkipWithError("the file write failed");
      break;
    }
  }
  Spread(state, us);
}
BENCHMARK(BM_FileWriteFsyncRename700)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// The game's own save (GameController::SavePrefs of a full record through the
// SQLite store, as the game opens it: held until the end of the frame, which
// is timed with it, one save a frame) and the plain safe write of the very
// bytes it stores, taken turn about in one loop so both meet the same disk at
// the same moment. The ratio is the median save over the median safe write;
// beside it the means and the 99th percentile save, which count the saves
// that fold the store's log back into its file (three disk syncs once the
// log holds 256 KB: every 256th save in a new store) in full.
void BM_SaveBesideSafeWrite(benchmark::State& state) {
  busker::Context ctx;
  busker::ContextScope scope(ctx);
  ctx.log.SetQuiet(true);
  TempDir dir;
  ctx.services.prefs = std::make_unique<busker::SqlitePrefsStore>((dir.path / "save.db").string());
  ctx.services.prefs->HoldWritesUntilEndOfFrame(true);
  busker::RegisterContent(ctx);
  ctx.scene->LoadSceneNow(0);
  busker::GameController* gc = busker::GameController::Main();
  busker::Save& sv = gc->sv;
  for (auto& v : sv.skills) v = 10;
  for (auto& v : sv.personal) v = 25;
  sv.coins = 2147483000;
  sv.level = 120;
  sv.tutorial = 130;
  const std::string target = (dir.path / "sv4.json").string();
  const std::string temp = target + ".tmp";
  std::vector<double> save, safe;
  for (auto _ : state) {
    ++sv.currentLevelProgress;
    auto t0 = Clock::now();
    gc->SavePrefs();
    ctx.services.prefs->EndOfFrame();
    auto t1 = Clock::now();
    save.push_back(Micros(t0, t1));
    const std::string r = busker::SaveToJson(sv);
    t0 = Clock::now();
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && write(fd, r.data(), r.size()) == static_cast<ssize_t>(r.size()) && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    safe.push_back(Micros(t0, Clock::now()));
    if (!ok) {
      state.SkipWithError("the file write failed");
      return;
    }
  }
  std::sort(save.begin(), save.end());
  std::sort(safe.begin(), safe.end());
  state.counters["bytes"] = static_cast<double>(busker::SaveToJson(sv).size());
  state.counters["save_us"] = save[save.size() / 2];
  state.counters["write_us"] = safe[safe.size() / 2];
  state.counters["ratio"] = save[save.size() / 2] / safe[safe.size() / 2];
  double saving = 0, writing = 0;
  for (double v : save) saving += v;
  for (double v : safe) writing += v;
  state.counters["save_mean_us"] = saving / save.size();
  state.counters["write_mean_us"] = writing / safe.size();
  state.counters["mean_ratio"] = saving / writing;
  state.counters["save_p99_us"] = save[std::min(save.size() - 1, save.size() * 99 / 100)];
}
BENCHMARK(BM_SaveBesideSafeWrite)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
