#include "app/WindowLoop.h"

#include <algorithm>
#include <thread>

#include "app/FrameFingerprint.h"
#include "app/GameHost.h"
#include "backends/desktop/MixerModule.h"
#include "backends/desktop/SystemAllocator.h"
#include "backends/gl/GlFramebuffer.h"
#include "backends/gl/GlRenderer.h"
#include "backends/gl/PngFile.h"
#include "backends/sdl/SdlAssets.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlLinkOpener.h"
#include "backends/sdl/SdlSystem.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Context.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {
constexpr float kMaxStep = 0.1f;
constexpr double kLowPowerFrame = 1.0 / 30;
// The street asks for four samples; a target made for another number is
// only made again by the first frame.
constexpr int kStreetSamples = 4;

bool WriteScreen(const GlRenderer& r, int w, int h, const std::string& path) {
  PngFile::Image img{w, h, 3, r.ReadPixels(w, h)};
  if (!PngFile::Write(path, img)) {
    LogError("cannot write screenshot " + path);
    return false;
  }
  LogInfo("screenshot written to " + path);
  return true;
}

SdlWindow::Options ShownWindow(const BuildSettings& settings, const WindowOptions& o) {
  SdlWindow::Options wo;
  wo.title = settings.productName;
  wo.width = o.width;
  wo.height = o.height;
  wo.gles = settings.graphics == "gles";
  return wo;
}
}  // namespace

bool OpenWhileLaunching(SdlWindow& window, GameHost& host, const BuildSettings& settings, const WindowOptions& o,
                        GlRenderer* renderer) {
  std::string why;
  bool opened = window.StartVideo(why);
  if (opened) {
    // The builder also works out the meshes the card will be given: the
    // window and its GL context take longer to open than the street to build.
    std::thread build([&host, renderer] {
      host.Launch();
      if (renderer) renderer->Prepare(host.ctx());
    });
    opened = window.Create(ShownWindow(settings, o), why);
    // The renderer's programs and the street's target are made while the
    // game is still built; the log hears of it after the join.
    if (opened && renderer && (opened = renderer->Start(why)))
      renderer->WarmUp(window.drawableSize(), kStreetSamples);
    build.join();
  } else {
    host.Launch();
  }
  ContextScope scope(host.ctx());
  if (renderer && !renderer->version().empty()) LogInfo("renderer: " + renderer->version());
  if (!opened) LogError(why);
  return opened;
}

int RunWindowLoop(Context& ctx, Engine& engine, const WindowOptions& o, WindowReport* report) {
  ContextScope scope(ctx);
  SdlWindow window;
  if (!window.Open(ShownWindow(ctx.app.settings, o))) return 1;
  return RunWindowLoop(window, ctx, engine, o, report);
}

int RunWindowLoop(SdlWindow& window, Context& ctx, Engine& engine, const WindowOptions& o, WindowReport* report) {
  ContextScope scope(ctx);
  SdlAssets assets;
  GlRenderer renderer(assets);
  renderer.antiAliasing = ctx.app.settings.antiAliasing;
  if (!renderer.Init()) return 1;
  return RunWindowLoop(window, renderer, ctx, engine, o, report);
}

int RunWindowLoop(SdlWindow& window, GlRenderer& renderer, Context& ctx, Engine& engine, const WindowOptions& o,
                  WindowReport* report) {
  ContextScope scope(ctx);
  // This renderer draws the context until the game ends: what it has put on
  // the card need not stay in main memory as well.
  renderer.releaseUploads = true;
  if (!ctx.services.audio) ctx.services.audio = std::make_unique<SdlAudio>(ctx.sounds);
  if (!ctx.services.links) ctx.services.links = std::make_unique<SdlLinkOpener>();
  auto* sdlAudio = dynamic_cast<SdlAudio*>(ctx.services.audio.get());

  // The screen stays awake while the game runs unless the game lets it sleep.
  bool keepAwakeSeen = ctx.screen.keepAwake;
  window.SetKeepAwake(true);

  bool wantShot = !o.screenshotPath.empty();
  float shotAt = std::max(0.0f, o.screenshotAfter);
  double elapsed = 0;
  long frames = 0;
  long drawn = 0;
  int code = 0;
  double last = SdlSystem::Seconds();
  std::uint64_t onScreen = 0;
  bool mustDraw = true;
  std::thread synthesiser;
  bool soundsWait = false;  // the sounds are made once the device has opened
  ctx.screen.size = glm::vec2(window.drawableSize());
  for (;;) {
    SdlWindow::Events ev = window.Pump(ctx);
    if (ev.quit) break;
    if (ev.pauseChanged)
      engine.Pause(ev.paused);  // puts the store's writes on the device too
    else if (ev.saveNow && ctx.services.prefs)
      ctx.services.prefs->EndOfFrame();  // already paused, out of focus: save all the same
    if (ev.lowMemory) {
      renderer.ReleaseCaches();
      if (sdlAudio) sdlAudio->ReleaseIdle();
    }
    if (ev.exposed) mustDraw = true;
    if (soundsWait && !(sdlAudio && sdlAudio->opening())) {
      soundsWait = false;
      // Without a device nothing is heard, and a clip is made on its first
      // play anyway: the sounds made ahead would only hold memory.
      if (!sdlAudio || sdlAudio->deviceOpen()) synthesiser = std::thread(ctx.sounds.MakeRemaining());
    }
    // Out of sight is out of earshot; merely unfocused keeps playing unless
    // the player asked for quiet then too.
    if (sdlAudio)
      sdlAudio->SetSuspended(window.hiddenFromView() || (ctx.comfort.muteUnfocused && !window.focused()));
    if (ctx.screen.keepAwake != keepAwakeSeen) {
      keepAwakeSeen = ctx.screen.keepAwake;
      window.SetKeepAwake(keepAwakeSeen);
    }
    double now = SdlSystem::Seconds();
    float step = frames == 0 ? 1.0f / 60 : static_cast<float>(now - last);
    last = now;
    step = std::clamp(step, 0.0f, kMaxStep);

    if (window.hiddenFromView() && !wantShot) {
      // Nothing to show while minimised: wait for the window to come back.
      SdlSystem::WaitForEvent(100);
      continue;
    }
    engine.Frame(step);
    elapsed += step;
    ++frames;
    glm::ivec2 size = window.drawableSize();
    ctx.screen.size = glm::vec2(size);
    const bool lowPower = ctx.comfort.lowPower && !wantShot;
    bool draw = true;
    if (lowPower) {
      // The picture on screen stays until something in it changes.
      std::uint64_t look = FrameFingerprint::Of(ctx);
      draw = mustDraw || look != onScreen;
      onScreen = look;
    }
    mustDraw = !lowPower;
    if (draw) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      renderer.Render(ctx);
      if (renderer.stats().released > 0) SystemAllocator::ReturnFreePages();
      if (wantShot && elapsed >= shotAt) {
        code = WriteScreen(renderer, size.x, size.y, o.screenshotPath) ? 0 : 1;
        break;
      }
      window.Swap();
      // The moment the player first sees the game, for the start-up benchmark.
      if (++drawn == 1) {
        LogInfo("first frame shown");
        // Sound waits until the street is on screen: the device is opened
        // and the sounds are made on threads of their own, and the tune the
        // street asked for on waking starts once the device is open.
        if (sdlAudio && sdlAudio->waitingToOpen()) sdlAudio->OpenSoon([] { return MixerModule::Make(); });
        soundsWait = true;
      }
    }
    if (o.maxFrames >= 0 && frames >= o.maxFrames) break;
    if (lowPower) {
      // The rest of the thirtieth of a second is slept; the game's clock
      // moves by the real time either way.
      double left = kLowPowerFrame - (SdlSystem::Seconds() - now);
      if (left > 0) SdlSystem::Sleep(left);
    }
  }
  engine.Quit();
  if (synthesiser.joinable()) synthesiser.join();
  if (report) *report = {frames, drawn};
  return code;
}

bool RenderOffscreenPng(Context& ctx, int w, int h, const std::string& path) {
  if (w <= 0 || h <= 0) return false;
  ContextScope scope(ctx);
  SdlWindow window;
  SdlWindow::Options wo;
  wo.width = 16;
  wo.height = 16;
  wo.hidden = true;
  wo.vsync = false;
  wo.gles = ctx.app.settings.graphics == "gles";
  if (!window.Open(wo)) return false;
  SdlAssets assets;
  GlRenderer renderer(assets);
  renderer.antiAliasing = ctx.app.settings.antiAliasing;
  GlFramebuffer target;
  if (!renderer.Init() || !target.Ensure(w, h, 0)) return false;
  glm::vec2 saved = ctx.screen.size;
  ctx.screen.size = glm::vec2(w, h);
  target.Bind();
  renderer.Render(ctx);
  bool ok = WriteScreen(renderer, w, h, path);
  ctx.screen.size = saved;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

}  // namespace busker
