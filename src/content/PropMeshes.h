#pragma once
#include <memory>
#include <string>

#include "platform/Animator.h"
#include "platform/MeshData.h"

namespace busker {

// The meshes of the street's small things, made in code and registered on
// first use: the coin, the cup, the performer's instruments and balls, the
// super citizen's money bag and star. Each lies in its own frame as the
// builders hold it: instruments and the microphone run along +y from where
// the hand grips, the coin is a flat disc about y.
class PropMeshes {
 public:
  enum Id {
    kCoin,
    kCup,
    kMoneyBag,
    kBossStar,
    kSoccerBall,
    kJuggleBall,
    kGuitar,
    kViolin,
    kViolinBow,
    kMicrophone,
    kDumbbell,
    kDrinkCup,
    kCount
  };

  // The registered name of a prop's mesh, registering it if need be.
  static std::string Ensure(Id id);
  static MeshData Make(Id id);
  // A looping "Spin" that turns its object about y once in two seconds.
  static std::shared_ptr<const AnimatorController> SpinStates();

  static constexpr float kCoinRadius = 0.06f, kCoinThickness = 0.02f;
  static constexpr float kCupHalf = 0.285f, kCupHeight = 0.31f;
};

}  // namespace busker
