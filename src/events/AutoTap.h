#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// Auto-tap: for 90 seconds of game time after a rewarded ad the performer's
// energy is held full, so he performs without the player tapping. The
// seconds left live in the record (saved by whichever save comes next), so a
// run cut short by closing the game resumes at start-up. One run at a time:
// its handle says whether it runs.
class AutoTap : public Component {
 public:
  Weak<GameController> gc;

  static constexpr int kRunSeconds = 90;

  void AutoTapButton();
  void AutoTapYesButton();
  void AutoTapNoButton();
  void GetRewardAutoTap();
  // Starts the run unless one runs.
  void BeginRun();
  bool runRunning() const { return run_.running(); }

 private:
  TimedRoutine AutoTapCoroutine();
  RoutineHandle run_;
};

}  // namespace busker
