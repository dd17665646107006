#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/BuildSettings.h"
#include "sim/Simulation.h"

namespace busker {

struct SimOptions {
  double hours = 1;
  std::vector<std::string> strategies;  // one run per strategy and seed
  std::vector<std::uint64_t> seeds{1};
  std::string outDir = "busker-sim";
  int jobs = 1;
  double step = 0;  // frame step in seconds; 0 for the simulator's own
  bool bodies = false;  // simulate the coins' bodies as the window does
  BuildSettings settings;
  bool progress = true;  // the bar on stderr
};

// `busker sim`: plays each strategy and seed headless in a process of its
// own (at most `jobs` at a time), writes each run's table and final record,
// draws every run into one chart with the game's renderer, and prints the
// hours to each street's opening and the final record. Exit codes: 0 done;
// 1 a run failed or the chart could not be drawn (the tables are written
// all the same); 2 a mistake in the call.
class SimCommand {
 public:
  static int Run(const SimOptions& o, std::ostream& out, std::ostream& err);
  // One run in this process, with the game's headless services in memory.
  struct Play {
    std::string strategy;
    std::uint64_t seed = 1;
    double hours = 1;
    double step = 0;      // 0: HostSeat::kStep
    bool bodies = false;  // Bullet's rigid bodies instead of ray casts alone
    BuildSettings settings;
  };
  static SimRun PlayOne(const Play& p, const std::function<void(double)>& progress = {});
  // Where a run's files go: the folder itself for a single run, else a
  // folder per strategy and seed inside it.
  static std::string RunFolder(const SimOptions& o, const std::string& strategy, std::uint64_t seed);
  // Draws the runs into a PNG with the game's renderer, offscreen; false when
  // no GL context can be had or the file cannot be written.
  static bool DrawChart(const std::vector<SimRun>& runs, const std::string& title, const std::string& path);
  // The summary printed at the end: hours to each street, the final record.
  static void Summary(const SimRun& run, const std::string& record, std::ostream& out);
};

}  // namespace busker
