#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "content/RigPose.h"
#include "platform/Animator.h"

namespace busker {

// The performer's pose animations by the numbers his pose slots take:
// 0, 1 standing about; 2, 3 sitting on the pavement; 4, 5 asleep (slumped
// where he sits, curled up on his side); 6, 7 a drink standing and sitting;
// 9 a dumbbell workout; 10, 11 guitar standing and sitting; 13 dance;
// 14 gymnastics; 15 juggling; 16 meditation; 17 parkour (a back flip);
// 18 singing; 19 keepy-uppy; 20 violin; 21, 22 mime (the wall, the rope).
// 8 and 12 are never asked for and stand. Cycles run on the animator's clock;
// juggling and keepy-uppy keep time with their props' own animators, which
// the performer re-plays with the body (the juggling balls 0.2 s later).
class PerformerClips {
 public:
  static RigPose Sample(int number, float time);

  // The juggling balls' "Juggle" and the football's "Bounce", in the
  // performer's frame; the balls are the children of the animated object.
  static std::shared_ptr<const AnimatorController> JuggleStates();
  static std::shared_ptr<const AnimatorController> BallStates();
  static glm::vec3 JuggleBall(int ball, float time);
  static glm::vec3 Football(float time);

  // One throw of the cascade, and one kick of keepy-uppy.
  static constexpr float kThrow = 0.36f;
  static constexpr float kKick = 0.72f;
  // The juggling balls start this much after the body does.
  static constexpr float kJuggleDelay = 0.2f;
};

}  // namespace busker
