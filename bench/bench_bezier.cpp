// Cost of the way queries citizens make every frame: point and rotation at a
// distance on a curved path.
#include <benchmark/benchmark.h>

#include "platform/BezierPath.h"

using namespace busker;

namespace {

BezierPath Way() {
  return BezierPath::Through({{-20, 0, 8}, {-10, 0, 6}, {-3, 0, 4}, {0, 0, 3.5f}, {3, 0, 4},
                              {10, 0, 6}, {20, 0, 8}});
}

void BM_PointAndRotationAtDistance(benchmark::State& state) {
  BezierPath p = Way();
  float d = 0;
  for (auto _ : state) {
    d += 0.0333f;
    benchmark::DoNotOptimize(p.GetPointAtDistance(d));
    benchmark::DoNotOptimize(p.GetRotationAtDistance(d));
  }
}
BENCHMARK(BM_PointAndRotationAtDistance);

void BM_BuildTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Way().length());
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
