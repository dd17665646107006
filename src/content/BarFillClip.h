#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;
class SpriteRenderer;

// The world energy bar's fill is a strip as wide as its frame that slides
// left out of it as the energy falls (its object's local x runs from -width,
// empty, to 0, full). Nothing in the world clips, so after the slide of the
// frame (LateUpdate) this cuts the strip's picture, a child of the sliding
// object, down to the part that lies inside the frame.
class BarFillClip : public Component {
 public:
  Weak<SpriteRenderer> picture;
  float width = 1.32f;
  float height = 0.1f;

  void LateUpdate() override;
  void Clip();
};

}  // namespace busker
