// One frame of the busiest street: every way with a citizen walking or
// watching, 31 coins lying in the cup, 31 collected coins in flight and every
// bubble open, with game logic and Bullet physics together (physics:1), and
// the same frame without the physics world (physics:0). Only the frame is
// timed; topping the street back up between frames is not. The aim is 1% of a
// 16.7 ms frame, 167 us.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BusiestStreet.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "backends/bullet/BulletPhysics.h"
#include "content/Content.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/Rigidbody.h"
#include "world/Citizen.h"
#include "world/Coin.h"

using namespace busker;
namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 60;

void BM_BusiestStreetFrame(benchmark::State& state) {
  Context ctx;
  ContextScope scope(ctx);
  ctx.log.SetQuiet(true);
  HostOptions o;
  HeadlessServices::InstallInMemory(ctx.services, o);
  Save sv = NewSave();
  sv.tutorial = 8;
  sv.indTutorial = true;
  sv.skills[0] = 1;
  ctx.services.prefs->SetString("sv4", SaveToJson(sv));
  RegisterContent(ctx);
  Engine engine(ctx);
  ctx.scene->LoadSceneNow(0);
  engine.Frame(kStep);
  GameController& gc = *GameController::Main();
  auto awakeNow = [&] {
    int n = 0;
    for (Rigidbody* r : ctx.scene->FindComponents<Rigidbody>()) n += !r->isKinematic && !r->sleeping;
    return n;
  };
  // Let the first coins settle until the pile sleeps, as a pile left alone
  // does (the cap keeps a pile that never rests from hanging the run).
  for (int i = 0; i < 120 || (i < 1200 && awakeNow() > 0); ++i) {
    bench::TopUpBusiestStreet(ctx, gc);
    engine.Frame(kStep);
  }

  // physics:0 times the game's own share of the same frame.
  if (state.range(0) == 0) ctx.services.physics.reset();
  double awakeFrames = 0, walkingFrames = 0;
  for (auto _ : state) {
    bench::TopUpBusiestStreet(ctx, gc);
    auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kStep);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (state.range(0) != 0) awakeFrames += awakeNow();
    for (Citizen* c : ctx.scene->FindComponents<Citizen>()) walkingFrames += c->go;
  }
  state.counters["objects"] = static_cast<double>(ctx.scene->objectCount());
  state.counters["coins"] = static_cast<double>(ctx.scene->FindComponents<Coin>().size());
  // Dynamic bodies awake, on average over the timed frames.
  state.counters["awake"] = awakeFrames / static_cast<double>(state.iterations());
  state.counters["citizens"] = static_cast<double>(ctx.scene->FindComponents<Citizen>().size());
  // Citizens on their feet, on average over the timed frames.
  state.counters["walking"] = walkingFrames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusiestStreetFrame)->ArgName("physics")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of ordinary play past the tutorial, left to itself as a long
// headless run is: citizens come and go, the performer's energy runs down,
// coins land and lie. The first game minute goes untimed.
void BM_PastTutorialFrame(benchmark::State& state) {
  Context ctx;
  ContextScope scope(ctx);
  ctx.log.SetQuiet(true);
  HostOptions o;
  HeadlessServices::InstallInMemory(ctx.services, o);
  Save sv = NewSave();
  sv.tutorial = 8;
  sv.indTutorial = true;
  sv.skills[0] = 1;
  sv.personal[0] = 1;
  ctx.services.prefs->SetString("sv4", SaveToJson(sv));
  RegisterContent(ctx);
  Engine engine(ctx);
  ctx.scene->LoadSceneNow(0);
  for (int i = 0; i < 3600; ++i) engine.Frame(kStep);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kStep);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["citizens"] = static_cast<double>(ctx.scene->FindComponents<Citizen>().size());
}
BENCHMARK(BM_PastTutorialFrame)->Iterations(36000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The peak resident memory of the busker program playing one game minute
// headless (a scenario script), in MiB.
void BM_HeadlessResidentAfterOneMinute(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "busker_bench_headless_memory";
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path() / "busker";
  for (auto _ : state) {
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string script = (dir / "minute.script").string();
    std::ofstream(script) << "wait 60\n";
    pid_t pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), "script", script.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage use{};
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the headless run failed");
      return;
    }
    state.counters["resident_mb"] = static_cast<double>(use.ru_maxrss) / 1024.0;
  }
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessResidentAfterOneMinute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
