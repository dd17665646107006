#pragma once
#include <functional>

namespace busker {

// Fires a function once after a delay of real time, outside the frame loop:
// it keeps running while the game is frozen or its time scale is 0. The
// function runs on the timer's own thread, so it must only hand work to the
// main thread (MainThreadQueue), never touch the game itself.
class BackgroundTimer {
 public:
  virtual ~BackgroundTimer() = default;
  virtual void After(int milliseconds, std::function<void()> fire) = 0;
};

}  // namespace busker
