#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class Button;
class GameObject;
class Image;
class Label;

// Dresses a shop card's buy button while the shop paints it locked (the
// locked picture, not pressable): a lock and the first thing still missing,
// read from the card's own requirement markers, so a locked item says what
// opens it instead of showing an empty slab. Looks after the shop's refresh
// (LateUpdate) and changes nothing the shop reads.
class LockedButtonLook : public Component {
 public:
  Weak<Button> button;
  Weak<Image> picture;
  std::string lockedSprite;
  Weak<GameObject> look;   // the lock with its line, shown while locked
  Weak<Label> line;
  Weak<GameObject> needs[3];  // the card's markers, in the order they are read

  void LateUpdate() override;
  void Refresh();
};

}  // namespace busker
