#pragma once

namespace busker {

// Game and real clocks of the frame loop. deltaTime is scaled by timeScale
// (0 while an ad is on screen); the unscaled values are real time.
class Time {
 public:
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;          // game seconds since start
  double unscaledTime = 0;  // real seconds since start
  long frameCount = 0;

  void Advance(float realStep) {
    unscaledDeltaTime = realStep;
    deltaTime = realStep * timeScale;
    unscaledTime += realStep;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace busker
