// Cost per item of the frame loop's two workhorses: a routine step and a
// component update, each with 10,000 live ones.
#include <benchmark/benchmark.h>

#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Engine.h"

using namespace busker;

namespace {

struct Ticker : Component {
  int n = 0;
  void Update() override { n += 1; }
};

struct Looper : Component {
  int n = 0;
  TimedRoutine Loop() {
    for (;;) {
      ++n;
      co_await WaitFrame{};
    }
  }
};

constexpr int kLive = 10000;

void BM_ComponentUpdate(benchmark::State& state) {
  Context ctx;
  ContextScope scope(ctx);
  Engine engine(ctx);
  for (int i = 0; i < kLive; ++i) ctx.scene->CreateObject("t")->AddComponent<Ticker>();
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kLive);
}
BENCHMARK(BM_ComponentUpdate)->Unit(benchmark::kMicrosecond);

void BM_RoutineStep(benchmark::State& state) {
  Context ctx;
  ContextScope scope(ctx);
  Engine engine(ctx);
  for (int i = 0; i < kLive; ++i) {
    auto* l = ctx.scene->CreateObject("r")->AddComponent<Looper>();
    l->SetEnabled(false);  // no Update cost: only the routine is measured
    l->StartRoutine(l->Loop());
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kLive);
}
BENCHMARK(BM_RoutineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
