#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class BezierPathComponent;
class Citizen;
class GameController;
class Transform;

// One way through the street. Once the tutorial has passed its tap steps it
// keeps one citizen of its own walking: when he leaves, the next follows after
// 3..15 s of game time, or at once while the performer performs. The game
// controller may run Start again (tutorial step 4); that replaces the list but
// leaves citizens already out walking to finish normally. Once a way sends
// citizens of its own, starting it again does nothing and it never runs two
// spawn loops, so repeated starts (every cup tap at that step) cannot
// multiply its crowd.
class WayController : public Component {
 public:
  Weak<GameController> gc;
  Weak<BezierPathComponent> wayPath;
  std::vector<Weak<Citizen>> citizens;
  std::int32_t lineNum = 0;
  float waitTime = 0;

  void Start() override;
  TimedRoutine CreateNewOne();
  Transform* CreateHuman();
  void RemoveHuman(Citizen* citizen);

  // Whether this way is waiting to send its next citizen.
  bool spawning() const { return spawnLoop_.running(); }

 private:
  void StartSpawnLoop();
  RoutineHandle spawnLoop_;
  bool sending_ = false;  // its own cycle of citizens has begun
};

}  // namespace busker
