// Cost of one physics step of a busy street: ~100 walking colliders (half of
// them kinematic bodies), a doors trigger, 31 coins resting in the cup, and
// the tap's ray cast.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "backends/bullet/BulletPhysics.h"
#include "platform/Collider.h"
#include "platform/Context.h"
#include "platform/MathUtil.h"
#include "platform/Rigidbody.h"

using namespace busker;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Street {
  Context ctx;
  ContextScope scope{ctx};
  BulletPhysics physics;
  std::vector<Transform*> walkers;
  std::vector<float> heading;
  float clock = 0;

  Collider* Box(const char* name, glm::vec3 pos, glm::vec3 size) {
    GameObject* go = ctx.scene->CreateObject(name);
    go->transform.localPosition = pos;
    auto* c = go->AddComponent<Collider>();
    c->size = size;
    return c;
  }

  Street(int walkerCount, int coinCount) {
    physics.IgnoreLayerCollision(0, 8);
    physics.IgnoreLayerCollision(0, 9);
    Box("ground", {0, -0.5f, 0}, {60, 1, 60})->gameObject()->layer = 9;
    Box("cupFloor", {0, -0.05f, 0}, {0.6f, 0.1f, 0.6f});
    Box("wallL", {-0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
    Box("wallR", {0.35f, 0.2f, 0}, {0.1f, 0.5f, 0.8f});
    Box("wallB", {0, 0.2f, -0.35f}, {0.8f, 0.5f, 0.1f});
    Box("wallF", {0, 0.2f, 0.35f}, {0.8f, 0.5f, 0.1f});
    Box("doors", {0, 1, 8}, {3, 2, 1})->isTrigger = true;
    for (int i = 0; i < walkerCount; ++i) {
      GameObject* go = ctx.scene->CreateObject("citizen");
      go->tag = "citizen";
      go->layer = 8;
      go->transform.localPosition = {-20 + 0.4f * static_cast<float>(i), 0.9f, 8};
      auto* c = go->AddComponent<Collider>();
      c->shape = Collider::Shape::Capsule;
      c->size = {0.3f, 1.8f, 0};
      if (i % 2) go->AddComponent<Rigidbody>();
      walkers.push_back(&go->transform);
      heading.push_back((i % 2) ? 1.0f : -1.0f);
    }
    for (int i = 0; i < coinCount; ++i) {
      float x = -0.2f + 0.4f * static_cast<float>(i % 6) / 5.0f;
      float z = -0.2f + 0.4f * static_cast<float>((i / 6) % 6) / 5.0f;
      Collider* c = Box("coin", {x, 0.6f, z}, {0.1f, 0.02f, 0.1f});
      c->gameObject()->layer = 8;
      c->transform().localRotation = EulerDegrees(static_cast<float>(i * 37), static_cast<float>(i * 53), 0);
      auto* rb = c->gameObject()->AddComponent<Rigidbody>();
      rb->isKinematic = false;
    }
    for (int i = 0; i < 1800; ++i) Frame(false);  // the coins settle
  }

  void Frame(bool walk) {
    if (walk) {
      clock += kFrame;
      // Back and forth along the street, so the scene stays alike however
      // long the benchmark runs.
      for (std::size_t i = 0; i < walkers.size(); ++i) {
        float& x = walkers[i]->localPosition.x;
        x += 2 * kFrame * heading[i];
        if (std::abs(x) > 20) heading[i] = -heading[i];
      }
    }
    physics.Step(*ctx.scene, kFrame);
  }
};

void CountAwake(benchmark::State& state, Street& s) {
  int awake = 0;
  for (auto* rb : s.ctx.scene->FindComponents<Rigidbody>()) awake += !rb->isKinematic && !rb->sleeping;
  state.counters["coinsAwake"] = awake;
}

// Walkers moving, the coins asleep in the cup (or not, if the pile has not
// settled: the counter says).
void BM_StepWalkers(benchmark::State& state) {
  Street s(static_cast<int>(state.range(0)), 31);
  for (auto _ : state) s.Frame(true);
  CountAwake(state, s);
}
BENCHMARK(BM_StepWalkers)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The worst case: the whole pile awake, as just after a coin lands in it.
void BM_StepWalkersPileAwake(benchmark::State& state) {
  Street s(100, 31);
  std::vector<Rigidbody*> coins;
  for (auto* rb : s.ctx.scene->FindComponents<Rigidbody>())
    if (!rb->isKinematic) coins.push_back(rb);
  for (auto _ : state) {
    for (auto* rb : coins) rb->velocity.y -= 1e-4f;  // a nudge wakes it
    s.Frame(true);
  }
  CountAwake(state, s);
}
BENCHMARK(BM_StepWalkersPileAwake)->Unit(benchmark::kMicrosecond);

void BM_StepStillStreet(benchmark::State& state) {
  Street s(100, 31);
  for (auto _ : state) s.Frame(false);
  CountAwake(state, s);
}
BENCHMARK(BM_StepStillStreet)->Unit(benchmark::kMicrosecond);

void BM_StepAndTapRay(benchmark::State& state) {
  Street s(100, 31);
  Ray ray{{0, 6, -10}, glm::normalize(glm::vec3(0, -0.3f, 1))};
  for (auto _ : state) {
    s.Frame(true);
    auto hits = s.physics.RaycastAll(ray, 120);
    benchmark::DoNotOptimize(hits.data());
  }
  CountAwake(state, s);
}
BENCHMARK(BM_StepAndTapRay)->Unit(benchmark::kMicrosecond);

void BM_TapRayOnly(benchmark::State& state) {
  Street s(100, 31);
  Ray ray{{0, 6, -10}, glm::normalize(glm::vec3(0, -0.3f, 1))};
  for (auto _ : state) {
    auto hits = s.physics.RaycastAll(ray, 120);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_TapRayOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
