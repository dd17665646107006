#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;
class GameObject;
class Label;

// The coin counter the player watches. The game writes the wallet into its
// own label (CoinText) at once; this shows a number that counts up to the
// wallet over a moment and makes the counter swell briefly each time coins
// come in, so a payment is seen arriving. Spending shows at once. Runs on
// real time, so an ad's pause does not leave it half way.
class CoinCounter : public Component {
 public:
  static constexpr float kCountTime = 0.6f;  // seconds to count up to a new amount
  static constexpr float kPulseTime = 0.25f;
  static constexpr float kPulseScale = 1.25f;

  Weak<GameController> gc;
  Weak<Label> shown;
  Weak<GameObject> pulse[2];  // what swells: the coin icon and the number

  double value() const { return value_; }

  void Start() override;
  void LateUpdate() override;

 private:
  double value_ = 0, from_ = 0;
  std::int32_t target_ = 0;
  float counting_ = 0, pulsing_ = -1;
};

}  // namespace busker
