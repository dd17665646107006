#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// The super citizen: 30 seconds of game time after start-up or after the
// last one left the street, once the tutorial is over and while a rewarded
// ad is ready, the next citizen a way makes is a super citizen. Tapped, he
// offers 200 × (level + 1) coins for an ad; refused, he walks on. The
// arming routine runs once per super citizen; its handle says whether one
// is being armed.
class SuperCitizenEvent : public Component {
 public:
  Weak<GameController> gc;

  static constexpr float kPause = 30;

  // Starts arming the next super citizen unless that is under way.
  void BeginArming();
  bool arming() const { return routine_.running(); }

  void SuperCitizen();
  void SuperYes();
  void SuperGetReward();
  void SuperNo();

 private:
  TimedRoutine SuperCitizenCoroutine();
  RoutineHandle routine_;
};

}  // namespace busker
