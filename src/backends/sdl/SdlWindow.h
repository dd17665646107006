#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace busker {

class Context;

// The window with its OpenGL context (3.3 core on the desktop, or ES 3.0 as a
// phone gives), and the translation of
// SDL's events into the engine's input. Pump runs once before each frame:
// pointer positions become drawable pixels from the bottom left, mouse and
// touch are one pointer (the mouse events SDL makes from touches are dropped so
// a tap counts once), every finger down is a touch for pinching, and a second
// press that arrives after a release in the same pump waits for the next
// frame so a quick double tap still counts twice.
//
// The app's life cycle as a phone drives it: going to the background pauses
// (and must save at once: a phone may kill an app in the background without
// a word, and SDL stops inside its next event pump until the app comes back),
// coming to the foreground resumes, terminating quits, and low memory asks
// the loop to let go of what it can rebuild. These events are acted on in the
// pump that pulls them, ahead of pointer events held back for the next frame,
// so the loop saves before SDL pumps again.
class SdlWindow {
 public:
  struct Options {
    std::string title = "busker";
    int width = 540, height = 960;
    bool hidden = false;  // offscreen rendering: a window only for its context
    bool vsync = true;
    bool gles = false;  // an OpenGL ES 3.0 context instead of desktop 3.3 core
  };
  // What the events of one pump asked of the loop.
  struct Events {
    bool quit = false;
    bool pauseChanged = false;
    bool paused = false;
    bool saveNow = false;    // the app goes to the background or ends: save before anything else
    bool lowMemory = false;  // the system runs short of memory
    bool exposed = false;  // the system lost the picture: it must be drawn again
  };

  // Whether a real display can be reached. SDL falls back to its offscreen
  // driver when none is, which would run the game unseen; that driver
  // counts only when SDL_VIDEODRIVER asks for it by name. `why` says what
  // is missing. When one is, SDL's video stays up for this window, so that
  // opening it does not start the video a second time.
  bool ReachDisplay(std::string& why);

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False (and the reason in the log) when there is no display or the context
  // asked for cannot be had.
  bool Open(const Options& o);
  // Open in two steps, for a window that opens while other work runs on a
  // second thread: StartVideo starts SDL's video and must come before that
  // thread does (nothing left to do after ReachDisplay); Create then makes
  // the window and its GL context. Neither logs: the reason is left in `why`
  // for the caller to log.
  bool StartVideo(std::string& why);
  bool Create(const Options& o, std::string& why);
  bool isOpen() const { return window_ != nullptr; }
  Events Pump(Context& ctx);
  void Swap();

  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  std::uint32_t id() const;
  // Minimised or sent to the background: nothing on screen to draw.
  bool hiddenFromView() const { return minimized_ || background_; }
  bool paused() const { return paused_; }
  bool focused() const { return focused_; }
  // The screen sleeps only while the game allows it.
  void SetKeepAwake(bool awake);

 private:
  // Read by SDL when its video starts.
  static void SetVideoHints();
  struct Finger {
    glm::vec2 position{0};
    glm::vec2 delta{0};
    std::uint64_t order = 0;
  };
  void Handle(const SDL_Event& e, Context& ctx, Events& out, bool& touchesChanged);
  // An app life-cycle event; false for any other.
  bool HandleApp(const SDL_Event& e, Events& out);
  glm::vec2 FromWindow(float x, float y) const;
  glm::vec2 FromTouch(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  bool videoUp_ = false;
  std::deque<SDL_Event> backlog_;
  std::map<SDL_FingerID, Finger> fingers_;
  std::uint64_t fingerOrder_ = 0;
  SDL_FingerID pointerFinger_ = 0;
  bool fingerIsPointer_ = false;
  bool focused_ = true, minimized_ = false, background_ = false, paused_ = false;
  int keepAwake_ = -1;  // last applied, -1 before the first
};

}  // namespace busker
