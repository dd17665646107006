#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"
#include "world/PlayerPose.h"

namespace busker {

class Animator;
class Emoji;
class GameController;
class GameObject;
class Indicator;

// The performer. His routine Anim runs for the life of the scene in 10-second
// phases of game time: while he has energy and owns a skill he performs the
// owned skills in turn (citizens then come at once), otherwise he rests in a
// random rest pose. `eject` cuts a phase short (energy reaching or leaving 0,
// a purchase, auto-tap); `newPose` restarts the cycle at its head. Every pose
// change enters the hidden animator slot and fades "state" over 0.3 s; a new
// change stops a fade still under way.
class PlayerController : public Component {
 public:
  Weak<Indicator> indicator;
  Weak<Emoji> emoji;
  Weak<Animator> BallAnimator;
  Weak<Animator> JuggleAnimator;
  Weak<GameObject> ItemBall, ItemViolin, ItemViolinBow, ItemJuggle, ItemMicrophone, ItemGuitar,
      ItemSport, ItemCup;
  Weak<GameController> gc;
  bool state = false;
  Weak<Animator> animator;
  PlayerPose currentPose = PlayerPose::stay;
  RoutineHandle mainAnim;
  bool newPose = false;
  RoutineHandle currentChangeAnim;
  bool eject = false;
  bool coroutineRunning = false;

  static constexpr float kPhase = 10;
  static constexpr float kFade = 0.3f;

  void Start() override;

  TimedRoutine ChangeAnim(PlayerPose pose);
  TimedRoutine Juggling();
  void UpdateItem(GameObject* item);

  bool performing() const { return IsPerforming(currentPose); }

  // The play request for state hash 0: the current state of every layer
  // starts again from its beginning.
  static void ReplayCurrentState(Animator* a);

 private:
  TimedRoutine Anim();
  bool DogShown() const;
};

}  // namespace busker
