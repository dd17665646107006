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
#include <string>
#include <vector>

#include "backends/sqlite/SqlitePrefsStore.h"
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

}  // namespace

BENCHMARK_MAIN();
