// Frame time of the window at 540×960 for a street-sized scene: 150 lit
// meshes, 100 camera-facing sprites, and a UI of 60 images and 30 labels.
// Each iteration is one engine frame, one render, finishing the GPU work and a
// swap without vsync. Reports the median and 99th percentile frame in ms.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "backends/gl/GlRenderer.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/SpriteRenderer.h"

using namespace busker;

namespace {

// Rewrites some labels every frame, as coin counters and countdowns do.
class Ticker : public Component {
 public:
  // Borrowed pointers: the labels belong to objects in the same scene and must live as long as
  // this component updates.
  std::vector<Label*> labels;
  long n = 0;
  void Update() override {
    ++n;
    // The number grows by 37 a frame (37, 74, 111), so the text differs from the last frame's and
    // no label can be reused as it was.
    for (auto* l : labels) l->text = std::to_string(n * 37) + " coins";
  }
};

void BuildScene(Context& ctx, int changingLabels) {
  ContextScope scope(ctx);
  Scene& s = *ctx.scene;
  auto* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 4, -12};
  cam->transform.LookAt({0, 0, 0});
  cam->AddComponent<Camera>();
  const char* meshes[] = {"cube", "sphere", "cylinder", "capsule"};
  for (int i = 0; i < 150; ++i) {
    auto* g = s.CreateObject("Prop" + std::to_string(i));
    // Fifteen columns by ten rows, the row coming from integer division: prop 47 is column 2, row
    // 3, at x -5 and z -0.5.
    g->transform.localPosition = {(i % 15) - 7.0f, 0, (i / 15) * 1.5f - 5};
    g->transform.localScale = glm::vec3(0.6f);
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->mesh = meshes[i % 4];
    mr->color = {0.3f + (i % 7) * 0.1f, 0.5f, 0.8f - (i % 5) * 0.1f, 1};
  }
  // Four bytes a pixel, 4096 in all; both sprites are registered from this one buffer.
  std::vector<std::uint8_t> px(32 * 32 * 4, 200);
  ctx.sprites.Register("bubble", 32, 32, px);
  ctx.sprites.Register("panel", 32, 32, px);
  for (int i = 0; i < 100; ++i) {
    auto* g = s.CreateObject("Bubble" + std::to_string(i));
    // The depth cycles by 7 while the columns cycle by 10, so neighbours in a row lie at different
    // depths.
    g->transform.localPosition = {(i % 10) - 4.5f, 1.5f + (i / 10) * 0.3f, (i % 7) - 3.0f};
    g->AddComponent<SpriteRenderer>()->sprite = "bubble";
  }
  auto* canvas = s.CreateObject("Canvas");
  canvas->MakeRect();
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 60; ++i) {
    auto* g = s.CreateObject("Image" + std::to_string(i), canvas);
    auto& r = g->MakeRect();
    // Six columns by ten rows, as fractions of the parent: image 7 is column 1, row 1, anchored
    // near (0.247, 0.15).
    r.anchorMin = r.anchorMax = {(i % 6) / 6.0f + 0.08f, (i / 6) / 10.0f + 0.05f};
    r.sizeDelta = {80, 80};
    auto* img = g->AddComponent<Image>();
    img->sprite = i % 2 ? "panel" : "";
    img->filled = i % 5 == 0;
    // Multiples of 10 are also multiples of 5, so of the 12 filled images 6 are radial and 6 are
    // not.
    img->fillRadial = i % 10 == 0;
    img->fillAmount = 0.7f;
  }
  // Made before the labels, so the loop below can hand it the first changingLabels of them.
  auto* ticker = s.CreateObject("Ticker")->AddComponent<Ticker>();
  for (int i = 0; i < 30; ++i) {
    auto* g = s.CreateObject("Label" + std::to_string(i), canvas);
    auto& r = g->MakeRect();
    r.anchorMin = r.anchorMax = {(i % 3) / 3.0f + 0.16f, (i / 3) / 10.0f + 0.05f};
    r.sizeDelta = {170, 40};
    auto* l = g->AddComponent<Label>();
    l->text = "Skill " + std::to_string(i + 1) + ": 1.25k";
    l->fontSize = 26;
    if (i < changingLabels) ticker->labels.push_back(l);
  }
}

// The window opens before the renderer starts, since GL calls need a current context. Locals are
// destroyed in reverse order, so the renderer goes while the window still exists; keep the
// declarations in this order.
void BM_Frame(benchmark::State& state) {
  Context ctx;
  ctx.log.SetQuiet(true);
  SdlWindow window;
  SdlWindow::Options o;
  o.vsync = false;
  if (!window.Open(o)) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  SdlAssets assets;
  GlRenderer renderer(assets);
  if (!renderer.Init()) {
    state.SkipWithError("renderer did not start");
    return;
  }
  BuildScene(ctx, static_cast<int>(state.range(0)));
  Engine engine(ctx);
  window.Pump(ctx);
  ctx.screen.size = {540, 960};
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    window.Pump(ctx);
    // Set after Pump, so the frame is laid out at 540×960 even if Pump stores another size.
    ctx.screen.size = {540, 960};
    engine.Frame(1.0f / 60);
    renderer.Render(ctx);
    // GL may queue work and return early; without this wait the time could miss drawing still
    // under way.
    glFinish();
    window.Swap();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    // The upper middle for an even count: 200 frames give index 100, and index 198 for the 99th
    // percentile. No warm-up frames are dropped, so a slow first frame counts too.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  // Read once after the loop, so these are the renderer's figures as the last frame left them.
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["labels"] = renderer.stats().labels;
}

}  // namespace

// Argument: how many of the 30 labels change their text every frame.
BENCHMARK(BM_Frame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
