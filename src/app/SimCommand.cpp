/*
 * Plays simulations in forked child processes and gathers their results through files. Run makes
 * the folders, forks up to the allowed number of children and polls one pipe per child for
 * progress; end of file on a pipe means that the child is done and can be reaped. Each child plays
 * through PlayOne and writes its table and record, which the parent reads back once the polling is
 * over, because memory is not shared after a fork. The runs that could be read are then summed up
 * and drawn into one chart.
 */
#include "app/SimCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/HostSeat.h"
#include "app/WindowLoop.h"
#include "backends/headless/HeadlessPhysics.h"
#include "platform/Services.h"
#include "core/Save.h"
#include "platform/Context.h"
#include "sim/SimChart.h"

namespace busker {

namespace {

constexpr const char* kTable = "run.csv";
constexpr const char* kRecord = "record.json";
constexpr const char* kChart = "run.png";

// The simulated ad network reaches nobody, so it needs no real key; a run
// without ad settings gets stand-ins of the right form, so that a strategy
// that watches ads finds some.
BuildSettings WithStandInAdKeys(BuildSettings s) {
  if (s.adSdkKey.empty()) s.adSdkKey = std::string(86, 's');
  if (s.interstitialUnitId.empty()) s.interstitialUnitId = "00000000000000a1";
  if (s.rewardedUnitId.empty()) s.rewardedUnitId = "00000000000000b2";
  return s;
}

// The parent's view of one run. pipe is -1 unless the child is being listened to, and rc stays -1
// until the run has ended or failed to start, which is how Bar counts finished runs.
struct Job {
  std::string strategy;
  std::uint64_t seed;
  std::string folder;
  pid_t pid = -1;
  int pipe = -1;
  double done = 0;
  std::string heard;  // what came down the pipe since the last whole line
  int rc = -1;
};

// Redraws the bar over itself by way of the carriage return. The share is the mean over all runs,
// waiting ones included: with done at 1, 1, 0.5 and 0 it is 0.625, so 25 of 40 cells are filled
// and 2/4 runs are finished.
void Bar(std::ostream& err, const std::vector<Job>& jobs) {
  double sum = 0;
  int finished = 0;
  for (const Job& j : jobs) {
    sum += j.done;
    finished += j.rc >= 0;
  }
  const double share = jobs.empty() ? 1 : sum / static_cast<double>(jobs.size());
  constexpr int kWidth = 40;
  const int filled = static_cast<int>(share * kWidth);
  err << "\rsim [" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << std::lround(share * 100) << "%  "
      << finished << "/" << jobs.size() << " runs" << std::flush;
}

// The child's side: plays the run, writes its files, reports its progress
// down the pipe as lines of a share.
int Child(const SimOptions& o, const Job& j, int fd) {
  double last = -1;
  auto progress = [&](double share) {
    // Sends only rises of 0.002 or more, to keep the pipe traffic small; last starts at -1 so that
    // a first share of 0 goes out too. A final small rise may stay unsent, as the parent sets done
    // to 1 at the end of the pipe.
    if (share - last < 0.002) return;
    last = share;
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%.4f\n", share);
    if (write(fd, line, static_cast<std::size_t>(n)) < 0) {
      // The parent went away; the run still writes its files.
    }
  };
  SimRun run = SimCommand::PlayOne({j.strategy, j.seed, o.hours, o.step, o.bodies, o.settings}, progress);
  std::ofstream table(std::filesystem::path(j.folder) / kTable);
  run.WriteCsv(table);
  std::ofstream record(std::filesystem::path(j.folder) / kRecord);
  record << SaveToJson(run.last) << '\n';
  // Closed before the test below, since closing flushes the buffers and a full disk may show only
  // then.
  table.close();
  record.close();
  return table && record ? 0 : 1;
}

}  // namespace

SimRun SimCommand::PlayOne(const Play& p, const std::function<void(double)>& progress) {
  Strategy s;
  Strategy::Named(p.strategy, s);
  HostOptions ho;
  ho.seed = p.seed;
  ho.settings = WithStandInAdKeys(p.settings);
  ho.quietLog = true;
  ho.logToFile = false;
  const bool bodies = p.bodies;
  ho.installServices = [bodies](Services& sv, const HostOptions& o) {
    HeadlessServices::InstallInMemory(sv, o);
    // Only the doors' triggers and the coins' tumble in the cup need
    // bodies; taps are ray casts, which both answer alike.
    if (!bodies) sv.physics = std::make_unique<HeadlessPhysics>();
  };
  GameHost host(ho);
  host.Launch();
  HostSeat seat(host, p.step > 0 ? p.step : HostSeat::kStep);
  Simulation sim(seat, s, p.seed);
  return sim.Run(p.hours, progress);
}

std::string SimCommand::RunFolder(const SimOptions& o, const std::string& strategy, std::uint64_t seed) {
  // A lone run writes straight into outDir; with several, seed 3 of a strategy "x" goes to
  // outDir/x-3.
  if (o.strategies.size() * o.seeds.size() == 1) return o.outDir;
  return (std::filesystem::path(o.outDir) / (strategy + "-" + std::to_string(seed))).string();
}

bool SimCommand::DrawChart(const std::vector<SimRun>& runs, const std::string& title, const std::string& path) {
  Context ctx;
  ContextScope scope(ctx);
  SimChart::Build(*ctx.scene, runs, title);
  return RenderOffscreenPng(ctx, static_cast<int>(SimChart::kSize.x), static_cast<int>(SimChart::kSize.y), path);
}

void SimCommand::Summary(const SimRun& run, const std::string& record, std::ostream& out) {
  const double played = run.minutes.empty() ? 0 : run.minutes.back().minute / 60.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", played);
  out << run.strategy << ", seed " << run.seed << ": " << buf << " h played\n";
  // Only streets 2 to 6 are listed; negative hours mean that the street was never opened.
  for (int street = 2; street <= 6; ++street) {
    const double h = run.UnlockHours(street);
    if (h < 0) {
      out << "  street " << street << ": not opened\n";
      continue;
    }
    std::snprintf(buf, sizeof buf, "%.2f", h);
    out << "  street " << street << ": opened after " << buf << " h\n";
  }
  out << "  final record: " << record << '\n';
}

int SimCommand::Run(const SimOptions& o, std::ostream& out, std::ostream& err) {
  std::vector<Job> jobs;
  for (const std::string& s : o.strategies)
    for (std::uint64_t seed : o.seeds) jobs.push_back({s, seed, RunFolder(o, s, seed)});
  // All folders are made before the first fork, so an unusable one ends the call with no run
  // started.
  for (const Job& j : jobs) {
    std::error_code ec;
    std::filesystem::create_directories(j.folder, ec);
    if (ec) {
      err << "busker: cannot use output folder " << j.folder << ": " << ec.message() << '\n';
      return 1;
    }
  }
  // Each run is a process of its own: the game keeps one context per process.
  std::size_t next = 0, running = 0;
  // At least one at a time: with 0 no child would ever start and the loop below would not end.
  const std::size_t most = static_cast<std::size_t>(std::max(1, o.jobs));
  // A fork copies unflushed buffers, and text still waiting in them could then be written by both
  // processes.
  out.flush();
  err.flush();
  std::fflush(nullptr);
  while (next < jobs.size() || running > 0) {
    // Fills the free places. A run whose pipe or fork fails gets rc 1 and takes no place, so the
    // others still go ahead.
    while (next < jobs.size() && running < most) {
      Job& j = jobs[next++];
      int fds[2];
      if (pipe(fds) != 0) {
        err << "busker: cannot start a run: " << std::strerror(errno) << '\n';
        j.rc = 1;
        continue;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        const int rc = Child(o, j, fds[1]);
        close(fds[1]);
        // Leaves without running the exit handlers and static destructors copied from the parent.
        std::_Exit(rc);
      }
      // The parent must drop its write end, or the read below would never see end of file. Doing
      // so before the next fork also keeps later children from inheriting it.
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        err << "busker: cannot start a run: " << std::strerror(errno) << '\n';
        j.rc = 1;
        continue;
      }
      j.pid = pid;
      j.pipe = fds[0];
      ++running;
    }
    // Built anew each turn from the open pipes; of[i] is the job that polls[i] belongs to.
    std::vector<pollfd> polls;
    std::vector<Job*> of;
    for (Job& j : jobs)
      if (j.pipe >= 0) {
        polls.push_back({j.pipe, POLLIN, 0});
        of.push_back(&j);
      }
    if (polls.empty()) continue;
    // Waits without limit. An interrupted poll only costs a turn, as no revents are set; after any
    // other error the runs still open keep rc -1 and are reported as failed.
    if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    for (std::size_t i = 0; i < polls.size(); ++i) {
      if (!polls[i].revents) continue;
      Job& j = *of[i];
      char buf[512];
      const ssize_t n = read(j.pipe, buf, sizeof buf);
      if (n > 0) {
        j.heard.append(buf, static_cast<std::size_t>(n));
        // A read may end in the middle of a line: "0.2500\n0.3" sets done to 0.25 and keeps "0.3"
        // until the rest arrives.
        for (auto end = j.heard.find('\n'); end != std::string::npos; end = j.heard.find('\n')) {
          j.done = std::clamp(std::atof(j.heard.substr(0, end).c_str()), 0.0, 1.0);
          j.heard.erase(0, end + 1);
        }
        continue;
      }
      close(j.pipe);
      j.pipe = -1;
      int status = 0;
      waitpid(j.pid, &status, 0);
      // A child ended by a signal has no exit status of its own and counts as failed.
      j.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
      j.done = 1;
      --running;
    }
    if (o.progress) Bar(err, jobs);
  }
  if (o.progress) err << '\n';

  int rc = 0;
  std::vector<SimRun> runs;
  // Goes in the order of the jobs, not of their finishing, so the output order does not depend on
  // timing. A failed run is left out of the chart but turns the exit code to 1.
  for (const Job& j : jobs) {
    SimRun run;
    std::ifstream table(std::filesystem::path(j.folder) / kTable);
    std::string why;
    if (j.rc != 0 || !table || !SimRun::ReadCsv(table, run, why)) {
      err << "busker: the run " << j.strategy << " seed " << j.seed << " failed"
          << (why.empty() ? "" : " (" + why + ")") << '\n';
      rc = 1;
      continue;
    }
    std::ifstream recordFile(std::filesystem::path(j.folder) / kRecord);
    std::string record;
    std::getline(recordFile, record);
    Summary(run, record, out);
    runs.push_back(std::move(run));
  }
  if (runs.empty()) return 1;
  std::string title = "busker sim, ";
  for (std::size_t i = 0; i < runs.size(); ++i)
    title += (i ? ", " : "") + runs[i].strategy + " " + std::to_string(runs[i].seed);
  const std::string chart = (std::filesystem::path(o.outDir) / kChart).string();
  if (!DrawChart(runs, title, chart)) {
    err << "busker: could not draw the chart " << chart
        << " (no GL context could be had: is there a display? Xvfb will do); the tables are written\n";
    return 1;
  }
  out << "chart: " << chart << '\n';
  return rc;
}

}  // namespace busker
