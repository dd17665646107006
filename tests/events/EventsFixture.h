#pragma once
#include <functional>

#include <memory>

#include "backends/bullet/BulletPhysics.h"
#include "support/AdFixture.h"

namespace busker::test {

// The game scene past the tutorial, with the scriptable ad network (ads
// load at once) and real physics for taps in the street; frames counted in
// game seconds.
class EventsFixture : public AdFixture {
 protected:
  EventsFixture() {
    ctx.services.physics = std::make_unique<BulletPhysics>();
    physics = nullptr;
  }
  // A press and release where a world point is seen, in one frame.
  void TapWorld(glm::vec3 world) {
    glm::vec3 p = gc().cam->WorldToScreenPoint(world);
    ctx.input.PointerDown(glm::vec2(p));
    ctx.input.PointerUp(glm::vec2(p));
    Frames(1);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Runs frames until `done` holds, at most `limit` game seconds; the
  // seconds it took, or -1.
  float Until(const std::function<bool()>& done, float limit) {
    for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
      if (done()) return static_cast<float>(i) / 60;
      Frames(1);
    }
    return -1;
  }
};

}  // namespace busker::test
