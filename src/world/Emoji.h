#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"
#include "world/EmojiType.h"

namespace busker {

class GameController;
class GameObject;

// A speech bubble over the performer or a citizen. Open shows a fresh random
// picture of a kind and restarts the opening animation and the display timer;
// the bubble faces the camera every frame and closes itself once, on the first
// frame its timer has reached the display time (7 s for the performer, 3 s for
// a citizen, game time). A bubble never opened never closes.
class Emoji : public Component {
 public:
  Weak<GameObject> cam;
  Weak<GameController> gc;
  bool isTramp = false;
  bool init = false;
  bool closed = false;
  float timer = 0;
  bool anim = false;

  static constexpr float kTrampShowTime = 7;
  static constexpr float kCitizenShowTime = 3;

  void Init();
  void Open(EmojiType type);
  void Close();

  void Start() override;
  void Update() override;

 private:
  const std::vector<std::string>* OwnSet(EmojiType type) const;
  void FaceCamera(glm::vec3 target);

  // What the last turn to the camera was worked out from, and what it gave:
  // while all of it stands, turning again would give the very same numbers
  // (a bubble over someone standing still).
  struct Facing {
    glm::vec3 target{0.0f}, from{0.0f};
    glm::quat parent{1, 0, 0, 0}, local{1, 0, 0, 0};
    bool hasParent = false, valid = false;
  };
  Facing facing_;
};

}  // namespace busker
