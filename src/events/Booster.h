#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// The booster: a rewarded ad doubles every coin for 5 minutes, a second one
// while it runs adds 15 more, and then no further one is offered until the
// time is up. Its stage and seconds live in the record; the countdown runs
// in game time only (it stands still during an ad and while the game is
// closed) and saves the record each second. One countdown at most: its
// handle says whether it runs.
class Booster : public Component {
 public:
  Weak<GameController> gc;

  static constexpr int kFirstSeconds = 300;
  static constexpr int kExtraSeconds = 900;

  void UpdateBooster();
  void BoosterButton();
  void StartBooster();
  // Starts the countdown unless it runs.
  void BeginCountdown();
  bool countdownRunning() const { return countdown_.running(); }

 private:
  TimedRoutine StartBoosterCoroutine();
  RoutineHandle countdown_;
};

}  // namespace busker
