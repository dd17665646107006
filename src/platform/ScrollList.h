#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// Lets a finger move a list that is taller than its frame. Sits on the frame
// (which should also clip with a RectMask2D); a press that starts inside the
// frame and drags slides the content up and down with the finger, never past
// its first or last row. The content is anchored at the frame's top with its
// pivot there, so anchoredPosition.y is how far it is scrolled. Runs in
// Update on the frame's input; a drag long enough to scroll is no press (the
// engine leaves a button alone when the pointer travelled that far).
class ScrollList : public Component {
 public:
  Weak<GameObject> content;
  float contentHeight = 0;  // reference units, from the first row's top to the last one's bottom

  void Update() override;
  // How far the content can move: its height beyond the frame's.
  float maxOffset() const;

 private:
  bool dragging_ = false;
  glm::vec2 last_{0};
};

}  // namespace busker
