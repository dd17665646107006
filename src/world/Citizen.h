#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"
#include "world/EmojiType.h"
#include "world/PlayerPose.h"

namespace busker {

class Animator;
class BezierPathComponent;
class Emoji;
class GameController;
class GameObject;
class PlayerController;
class WayController;

// A passer-by. He walks his way at 2 units per second of game time; inside
// his watching stretch, or when tapped, he stops (once in his life), turns to
// the performer over 0.3 s, watches, maybe claps, throws one coin whose value
// is fixed the moment he stops, and walks on. Passing a resting performer he
// only shows a bored bubble. A super citizen never stops by himself: a tap
// makes him wait for the player's answer to the super offer. While he stands
// his routines own the transform; the per-frame walk does nothing.
class Citizen : public Component {
 public:
  enum class Pose : std::int32_t { walk = 0, idle = 1, clapShort = 2, clapLong = 3, coin = 4 };

  Weak<Emoji> emoji;
  Weak<GameObject> CoinStartPos;
  Weak<GameObject> Player;
  Weak<PlayerController> pc;
  Weak<WayController> wc;
  Weak<BezierPathComponent> wayPath;
  Weak<Animator> animator;
  float distance = 0;
  bool toRight = true;
  bool look = false;
  bool state = false;
  bool go = false;
  float lookTime = 0;
  float lookTime1 = 0;
  std::int32_t plusCoin = 0;
  std::int32_t citizenNum = 1;
  bool isSuper = false;
  bool isTutorialForBoss = false;
  Weak<GameObject> finger;

  static constexpr float kSpeed = 2;
  static constexpr float kTurn = 0.3f;
  static constexpr float kEndMargin = 0.1f;
  // Child indices from the root down to the hand that throws the coin.
  static constexpr int kHandPath[8] = {1, 2, 0, 0, 2, 0, 0, 0};

  void Start() override;
  void Update() override;

  void Look();
  TimedRoutine LookAnim();
  TimedRoutine LookAnimSuper();
  TimedRoutine ChangeAnim(Pose pose);
  TimedRoutine MoneyAnim();

  static EmojiType GetEmojiType(PlayerPose pose);
  // The hand bone of a citizen's tree, or nullptr when the tree lacks it.
  static GameObject* Hand(GameObject* root);

 private:
  std::size_t wayHint_ = 0;  // where on his way's table he was last looked up
  GameController* Gc() const;
  bool PerformerPerforming() const;
  // Step one of a stop: face the performer, stand, never look again.
  void BeginStop(glm::quat& from, glm::quat& to);
  // Starts the clap that suits the performer's pose, with its crowd sound.
  void StartClap();
};

}  // namespace busker
