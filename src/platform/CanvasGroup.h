#pragma once
#include "platform/Component.h"

namespace busker {

// Switches the buttons of a whole user-interface subtree off at once while
// leaving them drawn: a panel playing its close takes no presses, whatever
// each of its buttons says.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
};

}  // namespace busker
