#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;
class GameObject;
class Label;

// The line under the top bar that says in words what the pointing hand asks
// for at each guided step of a new game. It reads the tutorial counter every
// frame, so a line is gone the frame its step is done; after the last step
// it stays hidden (the energy step has its own text by the energy button).
// While the reward dialog is up it keeps out of the way; over an open tab it
// sits at the foot of the panel.
class TutorialHint : public Component {
 public:
  Weak<GameController> gc;
  // Where it stands: under the top bar (anchored at the top) and clear of the
  // cross-promotion panel hanging there, or over the foot of an open tab panel
  // (anchored at the bottom).
  static constexpr glm::vec2 kUnderTopBar{0, -256};
  static constexpr glm::vec2 kOverPanel{0, 122};

  Weak<GameObject> box;  // the pill with the line, shown and hidden
  Weak<Label> text;

  // The line for a step; empty where there is nothing to say.
  static std::string LineFor(int tutorial, bool skillsOpen);

  void Update() override;
};

}  // namespace busker
