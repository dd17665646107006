/*
 * Places a rectangle inside its parent's: in a parent 200 wide, anchors 0 and 1 with sizeDelta -20
 * and a centred pivot give 10 to 190.
 */
#include "platform/RectTransform.h"

namespace busker {

UiRect RectTransform::Resolve(const UiRect& parent) const {
  glm::vec2 psize = parent.size();
  glm::vec2 aMin = parent.min + psize * anchorMin;
  glm::vec2 aMax = parent.min + psize * anchorMax;
  glm::vec2 size = (aMax - aMin) + sizeDelta;
  glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  UiRect r;
  r.min = pivotPos - size * pivot;
  r.max = r.min + size;
  return r;
}

}  // namespace busker
