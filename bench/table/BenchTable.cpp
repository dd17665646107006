// Reads the JSON results the benchmark programs wrote and prints the one
// table `make bench` ends with: each figure the game is held to, its value,
// its budget, the value over the budget (or the budget over the value for a
// figure that must stay above it) and whether it passes. A figure whose
// benchmark did not run shows as missing, never as a pass.
#include <sched.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Figure {
  const char* what;
  const char* program;    // results file: <program>.json
  const char* benchmark;  // run name, or a prefix with '*' (the worst run counts)
  const char* counter;    // "real_time" or a user counter
  double budget;
  bool atLeast;  // the value must reach the budget instead of staying under it
  double scale = 1;  // value = counter * scale
};

std::optional<double> Value(const fs::path& dir, const Figure& f) {
  std::ifstream in(dir / (std::string(f.program) + ".json"));
  if (!in) return std::nullopt;
  json j;
  try {
    in >> j;
  } catch (const json::exception&) {
    return std::nullopt;
  }
  std::string want = f.benchmark;
  const bool prefix = !want.empty() && want.back() == '*';
  if (prefix) want.pop_back();
  std::optional<double> worst;
  for (const json& b : j.value("benchmarks", json::array())) {
    const std::string name = b.value("run_name", b.value("name", ""));
    if (prefix ? name.rfind(want, 0) != 0 : name != want) continue;
    if (!b.contains(f.counter) || !b[f.counter].is_number()) continue;
    const double v = b[f.counter].get<double>() * f.scale;
    if (!worst || (f.atLeast ? v < *worst : v > *worst)) worst = v;
  }
  return worst;
}

int Cores() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: benchtable RESULTS_DIR\n";
    return 2;
  }
  const fs::path dir = argv[1];
  const bool twoCores = Cores() <= 2;
  const std::vector<Figure> figures = {
      {"headless frame, busiest street (us)", "bench_world", "BM_BusiestStreetFrame/physics:1/manual_time",
       "real_time", 8, false},
      {"headless past the tutorial (x real time)", "bench_world", "BM_PastTutorialFrame*", "real_time",
       2000, true},
      {"headless resident after 60 s (MiB)", "bench_world", "BM_HeadlessResidentAfterOneMinute*", "resident_mb",
       30, false},
      // The mean, not the median: every sixteenth page or so the log is folded
      // into the store with its syncs, and that is part of what saving costs.
      {"save / write+fsync+rename (mean)", "bench_store", "BM_SaveBesideSafeWrite*", "mean_ratio", 1.0 / 20, false},
      {twoCores ? "window frame p99, busiest street, 2 cores (ms)" : "window frame p99, busiest street (ms)",
       "bench_window", "BM_StreetFrame/*", "p99_ms", twoCores ? 16.7 : 10, false},
      {"first presented frame (ms)", "bench_window", "BM_ProcessToFirstFrame/*", "median_ms", 150, false},
      {"window resident after 60 s (MiB)", "bench_window", "BM_ResidentAfterOneMinute/*", "resident_mb", 120,
       false},
  };
  std::printf("\n%-48s %12s %10s %8s  %s\n", "figure", "value", "budget", "ratio", "result");
  int misses = 0;
  for (const Figure& f : figures) {
    std::optional<double> v = Value(dir, f);
    if (v && f.atLeast && std::string(f.counter) == "real_time") v = 1e6 / 60 / *v;  // us a frame -> x real time
    if (!v) {
      std::printf("%-48s %12s %10.4g %8s  %s\n", f.what, "-", f.budget, "-", "missing");
      ++misses;
      continue;
    }
    const double ratio = f.atLeast ? f.budget / *v : *v / f.budget;
    const bool pass = ratio <= 1;
    misses += !pass;
    std::printf("%-48s %12.4g %10.4g %8.2f  %s\n", f.what, *v, f.budget, ratio, pass ? "pass" : "miss");
  }
  return misses == 0 ? 0 : 1;
}
