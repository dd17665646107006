#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// The background music's object: the first one made keeps playing across
// scene reloads; any later one (made by a reload) removes itself at once,
// before its audio source can start or the game controller can find it.
class MusicPlayer : public Component {
 public:
  Weak<GameController> gc;

  // The registered player of this process.
  static MusicPlayer* Instance();

  void Awake() override;
};

}  // namespace busker
