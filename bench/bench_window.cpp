// The game's own street in the window at 540×960, under Xvfb:
// - BM_StreetFrame/L: one engine frame, one render, the GPU finished and a
//   swap without vsync, in the real game scene at location L with every
//   upgrade owned, the street kept at its busiest (a citizen on every way,
//   a full cup, coins flying, every bubble open, the welcome-back dialog
//   collected; topping up is not timed);
//   median and 99th percentile frame in ms, after the frames that upload
//   the street; `kept`: the frames that copied the still street in rather
//   than drawing it; `cpu_ms`, the program's processor time per frame (the
//   software rasteriser's threads and the topping up included), and
//   `render_cpu_ms`, the median of the render call's own thread: where
//   cores are shared, they tell work from waiting.
// - BM_ProcessToFirstFrame: from starting the busker program to its first
//   frame swapped to the screen (the line it logs then), after one untimed
//   start that fills Mesa's shader cache.
// - BM_ResidentAfterOneMinute: the program's resident memory after 60 s of
//   play, in MB.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "BusiestStreet.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "backends/gl/GlRenderer.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlWindow.h"
#include "core/Save.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"
#include "world/Citizen.h"

using namespace busker;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

constexpr int kWarmFrames = 10;

Save Busiest(int location) {
  Save s = NewSave();
  s.location = location;
  s.level = 30;
  s.tutorial = 40;
  s.indTutorial = true;
  s.coins = 1234567;
  s.questionTime = 3600;
  for (auto& v : s.skills) v = 10;
  for (auto& v : s.equipments) v = 1;
  for (auto& v : s.improvements) v = 1;
  for (auto& v : s.personal) v = 25;
  return s;
}

void BM_StreetFrame(benchmark::State& state) {
  const int location = static_cast<int>(state.range(0));
  HostOptions ho;
  ho.quietLog = true;
  ho.logToFile = false;
  ho.installServices = [location](Services& s, const HostOptions& o) {
    HeadlessServices::InstallInMemory(s, o);
    s.prefs->SetString("sv4", SaveToJson(Busiest(location)));
    s.prefs->SetInt("rateUs", 1);
  };
  GameHost host(ho);
  SdlWindow window;
  SdlWindow::Options wo;
  wo.vsync = false;
  if (!window.Open(wo)) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  SdlAssets assets;
  GlRenderer renderer(assets);
  if (!renderer.Init()) {
    state.SkipWithError("renderer did not start");
    return;
  }
  host.Launch();
  Context& ctx = host.ctx();
  ContextScope scope(ctx);
  ctx.screen.size = {540, 960};
  GameController& gc = *GameController::Main();
  for (int i = 0; i < 120; ++i) {  // the first coins settle in the cup
    bench::TopUpBusiestStreet(ctx, gc);
    host.engine().Frame(1.0f / 60);
  }
  // The save's time away opens the welcome-back dialog; a player collects it
  // before playing the street.
  if (gc.welcomeBackOpened) gc.CloseReward();
  std::vector<double> ms, logicMs, submitMs, renderCpuMs;
  int kept = 0;  // frames whose still street came from the kept picture
  const double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  for (auto _ : state) {
    bench::TopUpBusiestStreet(ctx, gc);
    auto t0 = Clock::now();
    window.Pump(ctx);
    ctx.screen.size = {540, 960};
    host.engine().Frame(1.0f / 60);
    auto t1 = Clock::now();
    const double c1 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    renderer.Render(ctx);
    renderCpuMs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - c1);
    auto t2 = Clock::now();
    glFinish();
    window.Swap();
    kept += renderer.stats().stillKept;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    logicMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    submitMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  if (!ms.empty()) state.counters["cpu_ms"] = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / ms.size();
  std::sort(renderCpuMs.begin(), renderCpuMs.end());
  if (!renderCpuMs.empty()) state.counters["render_cpu_ms"] = renderCpuMs[renderCpuMs.size() / 2];
  std::sort(logicMs.begin(), logicMs.end());
  std::sort(submitMs.begin(), submitMs.end());
  if (!logicMs.empty()) state.counters["logic_ms"] = logicMs[logicMs.size() / 2];
  if (!submitMs.empty()) state.counters["submit_ms"] = submitMs[submitMs.size() / 2];
  if (ms.size() > kWarmFrames) {
    state.counters["first_ms"] = ms.front();
    ms.erase(ms.begin(), ms.begin() + kWarmFrames);
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["meshes"] = renderer.stats().meshes;
  state.counters["pieces"] = renderer.stats().pieces;
  state.counters["shadows"] = renderer.stats().shadows;
  state.counters["kept"] = kept;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["citizens"] = static_cast<double>(ctx.scene->FindComponents<Citizen>().size());
}

// The busker program next to this benchmark in the build folder.
std::string Program() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "busker").string();
}

pid_t Start(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

bool FileHas(const fs::path& p, const std::string& text) {
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "busker_bench_first_frame";
  // Milliseconds from starting a fresh game to its first frame, or below 0
  // when it ended without one.
  auto once = [&dir] {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "busker.log";
    auto t0 = Clock::now();
    pid_t pid = Start({Program(), "--data-dir", dir.string()});
    // The program logs the moment its first frame has been swapped to the screen.
    while (!FileHas(log, "first frame shown")) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) return -1.0;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return took;
  };
  // One start untimed first: Mesa keeps the compiled shaders on disk, and a
  // machine's very first start (some 400 ms on llvmpipe) is not the player's
  // every one.
  once();
  std::vector<double> ms;
  for (auto _ : state) {
    const double took = once();
    if (took < 0) {
      state.SkipWithError("the program ended without showing a frame");
      return;
    }
    ms.push_back(took);
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
  if (!ms.empty()) state.counters["max_ms"] = ms.back();
}

double ResidentMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

void BM_ResidentAfterOneMinute(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "busker_bench_memory";
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t pid = Start({Program(), "--data-dir", dir.string(), "--screenshot", (dir / "end.png").string(),
                       "--after", "62"});
    std::this_thread::sleep_for(std::chrono::seconds(60));
    double mb = ResidentMb(pid);
    waitpid(pid, nullptr, 0);
    if (mb < 0) {
      state.SkipWithError("the program was gone before a minute");
      return;
    }
    state.counters["resident_mb"] = mb;
  }
}

}  // namespace

BENCHMARK(BM_StreetFrame)->DenseRange(0, 5)->Iterations(400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResidentAfterOneMinute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
