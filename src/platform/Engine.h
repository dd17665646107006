#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Weak.h"

namespace busker {

class Button;
class Context;

// Runs frames on a context. A frame: advance the clocks, hand a pointer press
// to the user-interface button under it (hiding it from the world), run the
// work other threads handed back, let the outside services deliver what
// finished (HTTP answers, ad events, the video's next picture, copied into
// its texture), Start the
// new components, step physics, Update, advance routines, LateUpdate, then the
// end-of-frame work (destroys, a pending scene load), and the store puts the
// frame's writes on the device. A button is pressed by a release over it
// that did not drag further than a touch's slop on the way.
class Engine {
 public:
  explicit Engine(Context& ctx) : ctx_(ctx) {}

  void Frame(float realStep);
  void Pause(bool paused);
  void Quit();

  // The button whose graphic is topmost under a screen point, or nullptr.
  Button* ButtonAt(glm::vec2 screenPoint) const;

 private:
  void DispatchPointer();
  void StoreWrites();
  void ShowVideoFrame();
  Context& ctx_;
  // The video picture last copied into the sprite library.
  std::uint64_t videoFrameSeen_ = 0;
  bool videoBlank_ = true;
  Weak<Button> pressed_;
};

}  // namespace busker
