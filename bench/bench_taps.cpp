// A new game tapped the way an impatient player taps it: the cup, then a
// fifth of a second, 450 times over. Each step must cost what the first one
// did; anything that piles up with every tap (spawn loops, pointer routines,
// coins) shows as a last-to-first ratio far above 1. The first steps see one
// tutorial citizen, the later ones a street whose six ways send citizens, so
// `last_over_settled` compares the end with step 100 onwards, the same street.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "app/ScenarioRunner.h"
#include "app/WorldCommands.h"

namespace {

using namespace busker;

constexpr int kSteps = 450;
constexpr int kWindow = 25;  // steps averaged at each end
constexpr int kSettled = 100;  // the street is full by then

void BM_CupTapEveryFifthOfASecond(benchmark::State& state) {
  double first = 0, settled = 0, last = 0;
  for (auto _ : state) {
    HostOptions o;
    o.quietLog = true;
    o.logToFile = false;
    o.installServices = HeadlessServices::InstallInMemory;
    GameHost host(o);
    host.Launch();
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    AddWorldCommands(runner);
    std::vector<double> ms(kSteps);
    std::string error;
    // The street's objects are in place from their first frame on.
    if (!runner.RunLine("frames 1", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < kSteps; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      if (!runner.RunLine("tap cup", error) || !runner.RunLine("wait 0.2", error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      ms[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    first = settled = last = 0;
    for (int i = 0; i < kWindow; ++i) {
      first += ms[i] / kWindow;
      settled += ms[kSettled + i] / kWindow;
      last += ms[kSteps - 1 - i] / kWindow;
    }
  }
  state.counters["first_ms"] = first;
  state.counters["settled_ms"] = settled;
  state.counters["last_ms"] = last;
  state.counters["last_over_first"] = first > 0 ? last / first : 0;
  state.counters["last_over_settled"] = settled > 0 ? last / settled : 0;
}
BENCHMARK(BM_CupTapEveryFifthOfASecond)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
