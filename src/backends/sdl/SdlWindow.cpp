#include "backends/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/Log.h"

namespace busker {

SdlWindow::~SdlWindow() {
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {
// A video driver that shows nothing, taken only on explicit request.
bool Unseen(const char* driver) {
  if (!driver) return true;
  const std::string d = driver;
  if (d != "offscreen" && d != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || d != asked;
}

// The game takes no typed text, yet SDL opens X's input method for it in the
// player's locale, and for a UTF-8 locale that first reads a compose table of
// thousands of lines: 10 to 15 ms of every start, on the thread that opens
// the window. SDL gets the plain C locale while it starts; the player's own
// setting is back before anything else runs.
int StartSdlVideo() {
  const char* had = std::getenv("LC_ALL");
  const std::optional<std::string> before = had ? std::optional<std::string>(had) : std::nullopt;
  setenv("LC_ALL", "C", 1);
  const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (before)
    setenv("LC_ALL", before->c_str(), 1);
  else
    unsetenv("LC_ALL");
  return rc;
}
}  // namespace

bool SdlWindow::ReachDisplay(std::string& why) {
  // Nothing names a display: say so before SDL's probes print their own
  // complaints. A console display is still reached through SDL_VIDEODRIVER.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (videoUp_) return true;
  SetVideoHints();
  if (StartSdlVideo() != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Unseen(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no video driver reaches a screen";
    return false;
  }
  videoUp_ = true;
  return true;
}

bool SdlWindow::Open(const Options& o) {
  std::string why;
  if (StartVideo(why) && Create(o, why)) return true;
  LogError(why);
  return false;
}

void SdlWindow::SetVideoHints() {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Touches already reach us as fingers; a mouse must not pose as one.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
}

bool SdlWindow::StartVideo(std::string& why) {
  if (!videoUp_) {
    SetVideoHints();
    if (StartSdlVideo() != 0) {
      why = std::string("window: no video: ") + SDL_GetError();
      return false;
    }
    videoUp_ = true;
  }
  if (Unseen(SDL_GetCurrentVideoDriver())) {
    why = "window: no display could be opened";
    return false;
  }
  return true;
}

bool SdlWindow::Create(const Options& o, std::string& why) {
  if (!videoUp_) {
    why = "window: video was not started";
    return false;
  }
  // The attributes are process-wide: each open sets every one it relies on.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, o.gles ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // ground shadows darken each pixel once

  // A portrait window taller than the desktop is shrunk to fit, keeping its shape.
  int w = o.width, h = o.height;
  SDL_Rect usable;
  if (!o.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
      h > usable.h * 0.95f) {
    float k = usable.h * 0.95f / h;
    w = std::max(1, static_cast<int>(w * k));
    h = std::max(1, static_cast<int>(h * k));
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                             h, flags);
  if (!window_) {
    why = std::string("window: cannot create: ") + SDL_GetError();
    return false;
  }
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_) {
    why = std::string(o.gles ? "window: no OpenGL ES 3.0 context: " : "window: no OpenGL 3.3 core context: ") +
          SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, gl_);
  // Adaptive sync where offered, else plain vsync; a driver that refuses both runs free.
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  return true;
}

void SdlWindow::SetKeepAwake(bool awake) {
  if (keepAwake_ == static_cast<int>(awake)) return;
  keepAwake_ = awake;
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 s(0);
  if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 SdlWindow::windowSize() const {
  glm::ivec2 s(0);
  if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

std::uint32_t SdlWindow::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

glm::vec2 SdlWindow::FromWindow(float x, float y) const {
  glm::vec2 win = windowSize(), draw = drawableSize();
  if (win.x <= 0 || win.y <= 0) return {x, y};
  glm::vec2 k = draw / win;
  return {x * k.x, draw.y - y * k.y};
}

glm::vec2 SdlWindow::FromTouch(float x, float y) const {
  glm::vec2 draw = drawableSize();
  return {x * draw.x, (1 - y) * draw.y};
}

namespace {
bool IsPointerDown(const SDL_Event& e) {
  return (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
          e.button.which != SDL_TOUCH_MOUSEID) ||
         e.type == SDL_FINGERDOWN;
}
bool IsPointerUp(const SDL_Event& e) {
  return (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
          e.button.which != SDL_TOUCH_MOUSEID) ||
         e.type == SDL_FINGERUP;
}
}  // namespace

SdlWindow::Events SdlWindow::Pump(Context& ctx) {
  Events out;
  SDL_Event e;
  // One poll cycle: SDL pumps once at its start and hands out what it
  // gathered, so the loop acts on a way to the background before SDL pumps
  // again (which is where a phone's SDL waits while the app is away).
  while (SDL_PollEvent(&e))
    if (!HandleApp(e, out)) backlog_.push_back(e);
  bool released = false, touchesChanged = false;
  while (!backlog_.empty()) {
    const SDL_Event& next = backlog_.front();
    if (released && IsPointerDown(next)) break;  // the next frame's press
    if (IsPointerUp(next)) released = true;
    Handle(next, ctx, out, touchesChanged);
    backlog_.pop_front();
    if (out.quit) break;
  }
  if (touchesChanged || !fingers_.empty()) {
    std::vector<std::pair<std::uint64_t, Input::Touch>> list;
    for (auto& [id, f] : fingers_) {
      list.push_back({f.order, Input::Touch{static_cast<int>(id), f.position, f.delta}});
      f.delta = glm::vec2(0);
    }
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Input::Touch> touches;
    for (auto& [o, t] : list) touches.push_back(t);
    ctx.input.SetTouches(std::move(touches));
  }
  bool wantPaused = !focused_ || minimized_ || background_;
  if (wantPaused != paused_) {
    paused_ = wantPaused;
    out.pauseChanged = true;
  }
  out.paused = paused_;
  ctx.screen.size = glm::vec2(drawableSize());
  return out;
}

bool SdlWindow::HandleApp(const SDL_Event& e, Events& out) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      out.saveNow = true;
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
      return true;  // still out of sight until it did
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      return true;
    case SDL_APP_LOWMEMORY:
      out.lowMemory = true;
      return true;
    case SDL_APP_TERMINATING:
      out.quit = true;
      out.saveNow = true;
      return true;
    default:
      return false;
  }
}

void SdlWindow::Handle(const SDL_Event& e, Context& ctx, Events& out, bool& touchesChanged) {
  Input& in = ctx.input;
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != id()) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED: out.exposed = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      in.PointerDown(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      in.PointerUp(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerIsPointer_) break;
      in.PointerMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      in.Scroll(y);
      break;
    }
    case SDL_FINGERDOWN: {
      Finger& f = fingers_[e.tfinger.fingerId];
      f.position = FromTouch(e.tfinger.x, e.tfinger.y);
      f.delta = glm::vec2(0);
      f.order = fingerOrder_++;
      touchesChanged = true;
      // The first finger of a gesture is the pointer; later ones only pinch.
      if (!fingerIsPointer_ && fingers_.size() == 1) {
        fingerIsPointer_ = true;
        pointerFinger_ = e.tfinger.fingerId;
        in.PointerDown(f.position);
      }
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      glm::vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
      it->second.delta += p - it->second.position;
      it->second.position = p;
      touchesChanged = true;
      if (fingerIsPointer_ && pointerFinger_ == e.tfinger.fingerId) in.PointerMove(p);
      break;
    }
    case SDL_FINGERUP: {
      glm::vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
      fingers_.erase(e.tfinger.fingerId);
      touchesChanged = true;
      if (fingerIsPointer_ && pointerFinger_ == e.tfinger.fingerId) {
        fingerIsPointer_ = false;
        in.PointerUp(p);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace busker
