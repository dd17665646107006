#include "platform/Button.h"

namespace busker {

bool Button::Press() {
  if (!CanPress()) return false;
  // Copy: a listener may replace the list (a panel rebuilding its buttons).
  auto listeners = onClick;
  for (auto& f : listeners) f();
  return true;
}

}  // namespace busker
