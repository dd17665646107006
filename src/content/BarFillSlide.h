#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// The level bar's fill object slides by its own width (`travel`) from empty
// to full, but the bar it fills is `frame` wide. Its picture, a child as wide
// as the bar, is moved on in proportion after the slide (LateUpdate), so
// that inside the bar's mask it is just out of sight at the empty end and
// covers the bar exactly at the full end.
class BarFillSlide : public Component {
 public:
  Weak<GameObject> picture;
  float travel = 100.5f;
  float frame = 201;

  void LateUpdate() override;
  void Slide();
};

}  // namespace busker
