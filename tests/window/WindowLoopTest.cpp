#include "app/WindowLoop.h"

#include <cstdint>
#include <filesystem>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/CaseName.h"

#include "WindowScene.h"
#include "app/GameHost.h"
#include "app/HeadlessServices.h"
#include "backends/gl/GlRenderer.h"
#include "backends/headless/RecordingAudio.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlWindow.h"
#include "core/GameController.h"
#include "platform/Engine.h"

namespace busker::test {
namespace {

std::string TempPng(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("busker_window_" + name + "_" + std::to_string(getpid()) + ".png"))
      .string();
}

bool Near(glm::ivec3 got, glm::vec3 want, int tol = 12) {
  glm::ivec3 w(glm::round(want * 255.0f));
  return std::abs(got.r - w.r) <= tol && std::abs(got.g - w.g) <= tol && std::abs(got.b - w.b) <= tol;
}

class WindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ctx.log.SetQuiet(true);
    scene.Build(ctx);
    ContextScope s(ctx);
    events = ctx.scene->CreateObject("Events")->AddComponent<AppEvents>();
  }
  // Acts from inside the loop at chosen frames.
  void At(std::function<void(long)> f) {
    ContextScope s(ctx);
    ctx.scene->CreateObject("Driver")->AddComponent<AtFrame>()->act = std::move(f);
  }
  int Run(WindowOptions o) {
    o.width = kW;
    o.height = kH;
    return RunWindowLoop(ctx, engine, o);
  }

  Context ctx;
  Engine engine{ctx};
  WindowScene scene;
  AppEvents* events = nullptr;
  TestEventsOnly filter;
};

// Plain, and drawn through a multisampled target that is resolved into the window.
class ScreenshotTest : public WindowLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenshotTest, ShowsSceneAndUi) {
  BUSKER_NEEDS_DISPLAY();
  ctx.screen.antiAliasing = GetParam();
  // Even where the window would draw the street plain (a software rasteriser).
  ctx.app.settings.antiAliasing = "on";
  std::string path = TempPng("scene" + std::to_string(GetParam()));
  std::filesystem::remove(path);
  WindowOptions o;
  o.screenshotPath = path;
  o.screenshotAfter = 0.05f;
  o.maxFrames = 600;
  ASSERT_EQ(Run(o), 0);
  EXPECT_EQ(events->quits, 1);
  PngFile::Image img;
  ASSERT_TRUE(PngFile::Read(path, img));
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);

  // The cube's face towards the camera is red, lit by the sun as its normal
  // (0, 0, -1) meets the light; the sky is the camera's blue.
  GlRenderer::Light sun;
  float lit = std::max(0.0f, glm::dot(glm::vec3(0, 0, -1), -glm::normalize(sun.direction)));
  EXPECT_TRUE(Near(PixelAt(img, 135, 240), {sun.ambient.r + sun.color.r * lit, 0, 0}, 3))
      << glm::to_string(PixelAt(img, 135, 240));
  EXPECT_TRUE(Near(PixelAt(img, 135, 100), {0, 0, 1})) << glm::to_string(PixelAt(img, 135, 100));

  struct Probe {
    const char* what;
    int x, y;
    glm::vec3 want;
  };
  glm::vec4 yellow(1, 1, 0, 1);
  const Probe probes[] = {
      {"plain colour image", 25, 455, {0, 1, 0}},
      {"picture by name", 245, 455, {1, 0, 1}},
      {"filled part of the bar", 25, 25, {1, 1, 1}},
      {"cut part of the bar", 75, 25, {0, 0, 1}},
      {"button not interactable", 245, 25, glm::vec3(GlRenderer::ButtonLook(yellow, false, false))},
      {"button held down", 245, 85, glm::vec3(GlRenderer::ButtonLook(yellow, true, true))},
      {"higher sortOrder on top", 135, 25, {1, 1, 1}},
  };
  for (const auto& p : probes)
    EXPECT_TRUE(Near(PixelAt(img, p.x, p.y), p.want))
        << p.what << ": " << glm::to_string(PixelAt(img, p.x, p.y));
  EXPECT_FALSE(Near(PixelAt(img, 245, 25), {1, 1, 0}, 40)) << "a disabled button must not look live";

  // The sprite faces the camera where the camera projects its position.
  ContextScope s(ctx);
  glm::vec3 sp = GlRenderer::MainCamera(*ctx.scene)->WorldToScreenPoint(scene.sprite->transform.position());
  EXPECT_GT(sp.x, kW / 2);
  EXPECT_TRUE(Near(PixelAt(img, static_cast<int>(sp.x), static_cast<int>(sp.y)), {0, 1, 1}))
      << glm::to_string(PixelAt(img, static_cast<int>(sp.x), static_cast<int>(sp.y)));

  // The label's text is drawn in its colour on the black plate.
  int green = 0, other = 0;
  for (int y = 420; y < 480; ++y)
    for (int x = 55; x < 215; ++x) {
      glm::ivec3 c = PixelAt(img, x, y);
      if (c.g > 200 && c.r < 40 && c.b < 40) ++green;
      else if (c.r > 40 || c.b > 40) ++other;
    }
  EXPECT_GT(green, 200);
  EXPECT_EQ(other, 0);
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, ScreenshotTest, ::testing::Values(0, 4), ::busker::test::CaseName{});

TEST_F(WindowLoopTest, UnwritableScreenshotFails) {
  BUSKER_NEEDS_DISPLAY();
  WindowOptions o;
  o.screenshotPath = "/nonexistent-folder/shot.png";
  o.maxFrames = 100;
  EXPECT_EQ(Run(o), 1);
}

TEST_F(WindowLoopTest, OffscreenRenderKeepsScreenSize) {
  BUSKER_NEEDS_DISPLAY();
  std::string path = TempPng("offscreen");
  std::filesystem::remove(path);
  ctx.screen.size = {540, 960};
  ASSERT_TRUE(RenderOffscreenPng(ctx, kW, kH, path));
  EXPECT_EQ(ctx.screen.size, glm::vec2(540, 960));
  PngFile::Image img;
  ASSERT_TRUE(PngFile::Read(path, img));
  ASSERT_EQ(img.width, kW);
  EXPECT_GT(PixelAt(img, 135, 240).r, 100);
  EXPECT_TRUE(Near(PixelAt(img, 25, 455), {0, 1, 0}));
}

struct CloseCase {
  const char* name;
  std::function<void()> push;
};

class WindowCloseTest : public WindowLoopTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WindowCloseTest, EndsTheLoopWithQuit) {
  BUSKER_NEEDS_DISPLAY();
  long last = 0;
  At([&](long f) {
    last = f;
    if (f == 3) GetParam().push();
  });
  WindowOptions o;
  o.maxFrames = 500;
  EXPECT_EQ(Run(o), 0);
  EXPECT_EQ(events->quits, 1);
  EXPECT_LT(last, 10);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowCloseTest,
                         ::testing::Values(CloseCase{"QuitEvent", [] { PushQuit(); }},
                                           CloseCase{"WindowClosed",
                                                     [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LowPowerCase {
  const char* name;
  bool lowPower;
  bool moving;
  bool everyFrame;  // drawn at every frame, or only at the start
};
class LowPowerTest : public WindowLoopTest, public ::testing::WithParamInterface<LowPowerCase> {};

// Low power draws a still picture once and a moving one every frame, and
// runs at most 30 frames a second; the game's clock follows the real time.
TEST_P(LowPowerTest, DrawsOnlyWhatChanged) {
  BUSKER_NEEDS_DISPLAY();
  ctx.comfort.lowPower = GetParam().lowPower;
  if (GetParam().moving) At([&](long f) { scene.cube->transform.localPosition.x = 0.01f * f; });
  WindowOptions o;
  o.width = kW;
  o.height = kH;
  o.maxFrames = 20;
  WindowReport report;
  ASSERT_EQ(RunWindowLoop(ctx, engine, o, &report), 0);
  EXPECT_EQ(report.frames, 20);
  if (GetParam().everyFrame) {
    EXPECT_EQ(report.drawn, 20);
  } else {
    // The first frame, and again when the window system asks (it may expose
    // a new window once more as it maps it).
    EXPECT_GE(report.drawn, 1);
    EXPECT_LE(report.drawn, 3);
  }
  if (GetParam().lowPower) {
    // The first step is a fixed sixtieth; each later one waited out its thirtieth.
    EXPECT_GE(ctx.time.unscaledTime, 1.0 / 60 + 19 * (1.0 / 30) * 0.95);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, LowPowerTest,
                         ::testing::Values(LowPowerCase{"StillInLowPower", true, false, false},
                                           LowPowerCase{"MovingInLowPower", true, true, true},
                                           LowPowerCase{"StillAtFullPower", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class MuteUnfocusedTest : public WindowLoopTest, public ::testing::WithParamInterface<bool> {};

// Another window takes the focus: the game pauses either way, and goes
// quiet only when the player asked for that.
TEST_P(MuteUnfocusedTest, SilencesTheSoundOnlyWhenAsked) {
  BUSKER_NEEDS_DISPLAY();
  ctx.comfort.muteUnfocused = GetParam();
  bool quietAway = false, quietBack = true;
  At([&](long f) {
    auto* audio = dynamic_cast<SdlAudio*>(ctx.services.audio.get());
    ASSERT_NE(audio, nullptr);
    if (f == 2) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (f == 3) {
      quietAway = audio->suspended();
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    if (f == 4) {
      quietBack = audio->suspended();
      PushQuit();
    }
  });
  WindowOptions o;
  o.maxFrames = 100;
  EXPECT_EQ(Run(o), 0);
  EXPECT_EQ(quietAway, GetParam());
  EXPECT_FALSE(quietBack);
  EXPECT_EQ(events->pauses, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Settings, MuteUnfocusedTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "MuteAsked" : "KeepSound"); });

TEST_F(WindowLoopTest, FocusAndMinimiseDeliverPauseAndResume) {
  BUSKER_NEEDS_DISPLAY();
  // No frames run while minimised, so the window comes back from a timer. It
  // waits until the game has paused: a minimise undone within the same frame
  // is rightly no pause at all, and a loaded machine can make the frame that long.
  // After two seconds it comes back anyway, so a pause never delivered fails
  // the test below instead of hanging it.
  struct Restore {
    Uint32 windowId;
    const std::atomic<bool>* paused;
    int tries = 400;
  } back{0, &events->pausedNow};
  auto restore = [](Uint32, void* param) -> Uint32 {
    auto* r = static_cast<Restore*>(param);
    if (!*r->paused && --r->tries > 0) return 5;
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED, r->windowId);
    return 0;
  };
  long resumedAt = 0;
  At([&](long f) {
    if (f == 2) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (f == 4) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    if (f == 6) {
      back.windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
      SDL_InitSubSystem(SDL_INIT_TIMER);
      SDL_AddTimer(30, restore, &back);
    }
    if (f == 7) {
      resumedAt = f;
      PushQuit();
    }
  });
  WindowOptions o;
  o.maxFrames = 500;
  EXPECT_EQ(Run(o), 0);
  EXPECT_EQ(resumedAt, 7);
  EXPECT_EQ(events->pauses, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(events->quits, 1);
}

struct TapCase {
  const char* name;
  bool touch;
};

class ButtonTapTest : public WindowLoopTest, public ::testing::WithParamInterface<TapCase> {};

// A tap by mouse, or by finger with the mouse events SDL derives from it,
// presses the button exactly once.
TEST_P(ButtonTapTest, RunsOnClickOnce) {
  BUSKER_NEEDS_DISPLAY();
  int clicks = 0;
  scene.button->AddListener([&] { ++clicks; });
  bool touch = GetParam().touch;
  // The button's centre, (60, 240) from the bottom left, in window coordinates.
  const float x = 60, y = kH - 240;
  auto mouse = [&](Uint32 type, bool fromTouch) {
    PushMouse(type, CurrentWindowId(), static_cast<int>(x), static_cast<int>(y), fromTouch);
  };
  auto finger = [&](Uint32 type) { PushFinger(type, CurrentWindowId(), 7, x / kW, y / kH); };
  // The mouse events SDL derives from a finger are pushed frames after it, so
  // taking them for a mouse would make a second press.
  At([&](long f) {
    if (touch) {
      if (f == 2) finger(SDL_FINGERDOWN);
      if (f == 3) finger(SDL_FINGERUP);
      if (f == 4) mouse(SDL_MOUSEBUTTONDOWN, true);
      if (f == 5) mouse(SDL_MOUSEBUTTONUP, true);
    } else {
      if (f == 2) mouse(SDL_MOUSEBUTTONDOWN, false);
      if (f == 4) mouse(SDL_MOUSEBUTTONUP, false);
    }
    if (f == 7) PushQuit();
  });
  WindowOptions o;
  o.maxFrames = 500;
  EXPECT_EQ(Run(o), 0);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Pointers, ButtonTapTest,
                         ::testing::Values(TapCase{"Mouse", false}, TapCase{"Touch", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowLoopTest, InstallsDeviceServicesOnlyWhenMissing) {
  BUSKER_NEEDS_DISPLAY();
  auto own = std::make_unique<RecordingAudio>();
  RecordingAudio* mine = own.get();
  ctx.services.audio = std::move(own);
  WindowOptions o;
  o.maxFrames = 2;
  EXPECT_EQ(Run(o), 0);
  EXPECT_EQ(ctx.services.audio.get(), mine);
  EXPECT_NE(ctx.services.links, nullptr);
}

// The game built on the second thread is whole when the window is open, the
// builder leaves no context current behind it, the renderer started in the
// new window meanwhile tells the game's log of its driver (after the build,
// never from under it), and the loop runs in that window with that renderer.
TEST(OpenWhileLaunchingTest, TheGameIsBuiltByTheTimeTheWindowIsOpen) {
  BUSKER_NEEDS_DISPLAY();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestEventsOnly filter;
  HostOptions ho;
  ho.quietLog = true;
  ho.logToFile = false;
  ho.installServices = HeadlessServices::InstallInMemory;
  GameHost host(ho);
  SdlWindow window;
  SdlAssets assets;
  GlRenderer renderer(assets);
  WindowOptions w;
  w.width = kW;
  w.height = kH;
  ASSERT_TRUE(OpenWhileLaunching(window, host, ho.settings, w, &renderer));
  EXPECT_TRUE(window.isOpen());
  EXPECT_EQ(Context::Current(), nullptr);
  EXPECT_FALSE(renderer.version().empty());
  {
    ContextScope s(host.ctx());
    ASSERT_NE(GameController::Main(), nullptr);
    EXPECT_GT(host.ctx().scene->objectCount(), 0u);
    EXPECT_TRUE(host.ctx().log.Contains("renderer: " + renderer.version()));
  }
  w.maxFrames = 3;
  WindowReport report;
  EXPECT_EQ(RunWindowLoop(window, renderer, host.ctx(), host.engine(), w, &report), 0);
  EXPECT_EQ(report.drawn, 3);
}

}  // namespace
}  // namespace busker::test
