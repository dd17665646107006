#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Weak.h"
#include "world/AudioClip.h"
#include "world/SoundType.h"

namespace busker {

class GameController;
class GameObject;

// Plays the game's sound effects by kind. Every effect gets a short-lived
// object of its own under `Sounds`, destroyed when its clip has played, so
// effects overlap freely and an ad pause can reach all that are playing. The
// settings' music switch silences effects too.
class SoundController : public Component {
 public:
  Weak<GameObject> Sounds;
  Weak<GameController> gc;
  std::vector<AudioClip> coinClips;  // at least two; the last one is the wallet's
  AudioClip clickClip;
  std::vector<AudioClip> longCrowdClips;
  std::vector<AudioClip> shortCrowdClips;
  std::vector<AudioClip> upgradeClips;  // at least three

  void PlayClip(SoundType type);
  void PauseAll(bool pause);
};

}  // namespace busker
