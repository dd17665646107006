#pragma once

// A small scene for the window tests: a camera looking at a red cube on blue,
// and canvases whose rectangles sit at known screen pixels of a 270×480 window
// (reference 540×960, so one reference unit is half a pixel).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "backends/gl/PngFile.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/SpriteRenderer.h"

namespace busker::test {

constexpr int kW = 270, kH = 480;
// The game's own reference size, for the tests that open a window as the game does.
constexpr int kGameW = 540, kGameH = 960;

inline bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A small window nobody sees, opened only for the GL context that draws a
// test's pictures into offscreen targets.
inline SdlWindow::Options HiddenWindow() {
  SdlWindow::Options wo;
  wo.width = wo.height = 16;
  wo.hidden = true;
  wo.vsync = false;
  return wo;
}
#define BUSKER_NEEDS_DISPLAY() \
  if (!::busker::test::HaveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run"

// Calls a function at a given frame: how tests act from inside the loop.
class AtFrame : public Component {
 public:
  std::function<void(long)> act;
  long frame = 0;
  void Update() override { act(++frame); }
};

// Remembers what the application told its components.
class AppEvents : public Component {
 public:
  std::vector<bool> pauses;
  // For a test's timer thread, which must not read the vector.
  std::atomic<bool> pausedNow{false};
  int quits = 0;
  void OnApplicationPause(bool p) override {
    pauses.push_back(p);
    pausedNow = p;
  }
  void OnApplicationQuit() override { ++quits; }
};

inline GameObject* UiBox(Scene& s, GameObject* parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 sizeRef, glm::vec4 color) {
  GameObject* g = s.CreateObject(name, parent);
  auto& r = g->MakeRect();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.sizeDelta = sizeRef;
  auto* img = g->AddComponent<Image>();
  img->color = color;
  return g;
}

struct WindowScene {
  GameObject* cube = nullptr;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  GameObject* sprite = nullptr;

  void Build(Context& ctx) {
    ContextScope scope(ctx);
    Scene& s = *ctx.scene;
    GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -5};
    cam->AddComponent<Camera>()->clearColor = {0, 0, 1, 1};
    cube = s.CreateObject("Cube");
    cube->transform.localScale = glm::vec3(2);
    cube->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};

    std::vector<std::uint8_t> magenta(8 * 8 * 4);
    for (std::size_t i = 0; i < magenta.size(); i += 4) {
      magenta[i] = 255;
      magenta[i + 2] = 255;
      magenta[i + 3] = 255;
    }
    ctx.sprites.Register("dot", 8, 8, magenta);
    std::vector<std::uint8_t> cyan(magenta.size(), 255);
    for (std::size_t i = 0; i < cyan.size(); i += 4) cyan[i] = 0;
    ctx.sprites.Register("bubble", 8, 8, cyan);
    // To the right of the cube and above it: +x is the right of the screen.
    sprite = s.CreateObject("Bubble");
    sprite->transform.localPosition = {1.1f, 1.6f, -1};
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->sprite = "bubble";
    sr->size = {0.4f, 0.4f};

    canvas = s.CreateObject("Canvas");
    canvas->MakeRect();
    canvas->AddComponent<Canvas>();
    // Top left: plain green, 50×50 px.
    UiBox(s, canvas, "Green", {0, 1}, {100, 100}, {0, 1, 0, 1});
    // Top right: the magenta picture, 50×50 px.
    UiBox(s, canvas, "Dot", {1, 1}, {100, 100}, {1, 1, 1, 1})->GetComponent<Image>()->sprite = "dot";
    // Bottom left: a white bar half filled, 100×50 px.
    auto* bar = UiBox(s, canvas, "Bar", {0, 0}, {200, 100}, {1, 1, 1, 1})->GetComponent<Image>();
    bar->filled = true;
    bar->fillAmount = 0.5f;
    // Bottom right: a yellow button that cannot be pressed, and above it one held down.
    auto* off = UiBox(s, canvas, "Off", {1, 0}, {100, 100}, {1, 1, 0, 1});
    off->AddComponent<Button>()->interactable = false;
    auto* held = UiBox(s, canvas, "Held", {1, 0}, {100, 100}, {1, 1, 0, 1});
    held->rect()->anchoredPosition = {0, 120};
    held->AddComponent<Button>()->pressedLook = true;
    // Middle left: a pressable button, 80×80 px at (20..100, 200..280).
    auto* press = UiBox(s, canvas, "Press", {0, 0}, {160, 160}, {0.5f, 0.5f, 0.5f, 1});
    press->rect()->anchoredPosition = {40, 400};
    button = press->AddComponent<Button>();
    // Top middle: green text on black, 160×60 px.
    auto* plate = UiBox(s, canvas, "Plate", {0.5f, 1}, {320, 120}, {0, 0, 0, 1});
    GameObject* text = s.CreateObject("Text", plate);
    auto& tr = text->MakeRect();
    tr.anchorMin = {0, 0};
    tr.anchorMax = {1, 1};
    tr.sizeDelta = {0, 0};
    auto* label = text->AddComponent<Label>();
    label->text = "MMMM";
    label->bold = true;
    label->fontSize = 80;
    label->color = {0, 1, 0, 1};

    // Canvases by sortOrder, not creation: the later, lower one lies under.
    GameObject* top = s.CreateObject("Top");
    top->MakeRect();
    top->AddComponent<Canvas>()->sortOrder = 5;
    UiBox(s, top, "White", {0.5f, 0}, {100, 100}, {1, 1, 1, 1});
    GameObject* under = s.CreateObject("Under");
    under->MakeRect();
    under->AddComponent<Canvas>()->sortOrder = 0;
    UiBox(s, under, "Black", {0.5f, 0}, {100, 100}, {0, 0, 0, 1});
  }
};

// A pixel of a screenshot by bottom-left coordinates, as the UI lays out.
inline glm::ivec3 PixelAt(const PngFile::Image& img, int x, int yFromBottom) {
  // A picture that could not be drawn is a failure of its test, not a crash
  // of the whole program's run.
  if (x < 0 || yFromBottom < 0 || x >= img.width || yFromBottom >= img.height ||
      img.pixels.size() < static_cast<std::size_t>(img.width) * img.height * img.channels) {
    ADD_FAILURE() << "no pixel (" << x << ", " << yFromBottom << ") in a " << img.width << "x" << img.height
                  << " picture";
    return {-1, -1, -1};
  }
  const std::uint8_t* p = img.at(x, img.height - 1 - yFromBottom);
  return {p[0], p[1], p[2]};
}

// Events a test pushes carry a mark. Other windows of tests running at the
// same time on the same X server move the focus and the pointer for real;
// while a TestEventsOnly lives, such unmarked events are dropped.
constexpr Sint32 kPushedMark = 0x7e57;
constexpr Uint8 kPushedButtonMark = 0x5a;

inline Uint32 CurrentWindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

inline void PushWindowEvent(Uint8 what, Uint32 windowId = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = windowId ? windowId : CurrentWindowId();
  e.window.data1 = kPushedMark;
  SDL_PushEvent(&e);
}

// A mouse event in window coordinates; fromTouch makes it one SDL derives from a finger.
inline void PushMouse(Uint32 type, Uint32 windowId, int x, int y, bool fromTouch = false) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = kPushedMark;
  } else {
    e.button.windowID = windowId;
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    e.button.padding1 = kPushedButtonMark;
  }
  SDL_PushEvent(&e);
}

// A finger event at a position given as a fraction of the window.
inline void PushFinger(Uint32 type, Uint32 windowId, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  e.tfinger.windowID = windowId;
  SDL_PushEvent(&e);
}

inline void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// One of the phone's application events (SDL_APP_*), as the system sends it.
inline void PushApp(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

class TestEventsOnly {
 public:
  TestEventsOnly() { SDL_SetEventFilter(&Keep, nullptr); }
  ~TestEventsOnly() { SDL_SetEventFilter(nullptr, nullptr); }
  TestEventsOnly(const TestEventsOnly&) = delete;
  TestEventsOnly& operator=(const TestEventsOnly&) = delete;

 private:
  static int Keep(void*, SDL_Event* e) {
    switch (e->type) {
      case SDL_MOUSEMOTION: return e->motion.xrel == kPushedMark;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: return e->button.padding1 == kPushedButtonMark;
      case SDL_WINDOWEVENT:
        switch (e->window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_RESTORED: return e->window.data1 == kPushedMark;
          default: return 1;
        }
      default: return 1;
    }
  }
};

// Corners (x, y pairs in clip space) in a vertex array at location 0, left
// bound, for the tests that draw with programs of their own.
class CornerArray {
 public:
  template <std::size_t N>
  explicit CornerArray(const float (&xy)[N]) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof xy, xy, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  ~CornerArray() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
  }
  CornerArray(const CornerArray&) = delete;
  CornerArray& operator=(const CornerArray&) = delete;

 private:
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace busker::test
