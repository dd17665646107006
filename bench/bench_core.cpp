// Costs of the game core's hot calls: the full save after every caught coin,
// and the balance functions the shop refresh calls dozens of times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "backends/headless/MemoryPrefsStore.h"
#include "content/Content.h"
#include "core/Economy.h"
#include "core/GameController.h"
#include "platform/Context.h"

namespace {

using namespace busker;

// Starts from NewSave and overwrites fields with large or many-digit values, so that the save text
// is long. The coins sit 647 below the largest signed 32-bit number, and questionNums holds each
// number from 0 to 15 once.
Save FullRecord() {
  Save s = NewSave();
  for (auto& v : s.skills) v = 10;
  for (auto& v : s.equipments) v = 1;
  for (auto& v : s.improvements) v = 1;
  for (auto& v : s.personal) v = 25;
  s.coins = 2147483000;
  s.level = 120;
  s.location = 5;
  s.currentLevelProgress = 123456;
  s.questionNums = {15, 3, 7, 1, 9, 12, 0, 4, 8, 2, 14, 5, 11, 6, 13, 10};
  s.tutorial = 130;
  s.boosterInt = 2;
  s.boosterTime = 1199;
  s.indTutorial = s.questionBool = s.autoTapBool = true;
  s.autoTapTime = 90;
  s.bossTutorial = 17;
  return s;
}

// Sorts a copy, so the caller's samples keep their order. q must lie between 0 and 1, and the
// index is cut down, not rounded: 1000 samples at 0.99 give 989.01, so element 989. An empty list
// gives 0.
double Percentile(const std::vector<double>& v, double q) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  if (s.empty()) return 0;
  return s[static_cast<std::size_t>(q * static_cast<double>(s.size() - 1))];
}

// The in-memory store keeps the disk out of the timing. The controller is fetched after the scene
// load, and its record is replaced before the first timed save.
void BM_SavePrefsFullRecord(benchmark::State& state) {
  Context ctx;
  ContextScope scope(ctx);
  ctx.log.SetQuiet(true);
  ctx.services.prefs = std::make_unique<MemoryPrefsStore>();
  RegisterContent(ctx);
  ctx.scene->LoadSceneNow(0);
  GameController* gc = GameController::Main();
  gc->sv = FullRecord();
  // Each call is timed on its own, so the spread of single saves shows.
  std::vector<double> ns;
  // Room for 1,048,576 samples is taken up front, so no push in the loop has to reallocate.
  ns.reserve(1 << 20);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    gc->SavePrefs();
    auto t1 = std::chrono::steady_clock::now();
    // Changes the record outside the timed span, so successive saves never write the same text.
    ++gc->sv.currentLevelProgress;
    // Once the reserve is full, later samples are dropped, and the percentiles then describe the
    // first 1,048,576 saves.
    if (ns.size() < ns.capacity()) ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  state.counters["median_ns"] = Percentile(ns, 0.5);
  state.counters["p99_ns"] = Percentile(ns, 0.99);
}
BENCHMARK(BM_SavePrefsFullRecord);

void BM_SaveToJson(benchmark::State& state) {
  Save s = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(SaveToJson(s));
}
BENCHMARK(BM_SaveToJson);

void BM_ParseSave(benchmark::State& state) {
  const std::string text = SaveToJson(FullRecord());
  for (auto _ : state) {
    // A fresh record each time keeps one parse from starting on the last one's result; building it
    // is part of the measured cost.
    Save s;
    benchmark::DoNotOptimize(ParseSave(text, s));
  }
}
BENCHMARK(BM_ParseSave);

void BM_GetSkillCost(benchmark::State& state) {
  Save s = FullRecord();
  // One below the 10 that FullRecord sets.
  for (auto& v : s.skills) v = 9;
  std::int32_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Economy::SkillCost(s, k));
    k = (k + 1) % 11;
  }
}
BENCHMARK(BM_GetSkillCost);

void BM_GetPersonalCostLevel24(benchmark::State& state) {
  Save s = FullRecord();
  for (auto& v : s.personal) v = 24;
  for (auto _ : state) benchmark::DoNotOptimize(Economy::PersonalCost(s, 3));
}
BENCHMARK(BM_GetPersonalCostLevel24);

void BM_GetCoinCost(benchmark::State& state) {
  Save s = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(Economy::CoinCost(s, PlayerPose::mime, 7));
}
BENCHMARK(BM_GetCoinCost);

void BM_GetLevelProgressMax(benchmark::State& state) {
  std::int32_t level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Economy::LevelProgressMax(level));
    level = (level + 1) % 50;
  }
}
BENCHMARK(BM_GetLevelProgressMax);

void BM_GetContdition(benchmark::State& state) {
  Save s = FullRecord();
  std::int32_t i = 0;
  for (auto _ : state) {
    // The first and third arguments stay equal; as 3 and 11 share no factor, the pairs repeat only
    // after 33 calls.
    benchmark::DoNotOptimize(Economy::Contdition(s, i % 3, i % 11, i % 3));
    ++i;
  }
}
BENCHMARK(BM_GetContdition);

void BM_ReturnNum(benchmark::State& state) {
  const std::int32_t values[] = {80, 12346, 2500000, 2147483647};
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask works as a wrap because the array has exactly four values.
    benchmark::DoNotOptimize(Economy::ReturnNum(values[i & 3]));
    ++i;
  }
}
BENCHMARK(BM_ReturnNum);

void BM_GetTimeString(benchmark::State& state) {
  std::int32_t sec = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Economy::GetTimeString(sec));
    // 7 and 3600 share no factor, so all 3600 values come up before one repeats: 3598 is followed
    // by 5.
    sec = (sec + 7) % 3600;
  }
}
BENCHMARK(BM_GetTimeString);

}  // namespace

BENCHMARK_MAIN();
