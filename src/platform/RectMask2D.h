#pragma once
#include "platform/Component.h"

namespace busker {

// Clips its object's user-interface descendants to its own rectangle, both
// what is drawn and where a press can land: a bar fill that slides in from
// the side, or a scrolling list, shows only inside its frame.
class RectMask2D : public Component {};

}  // namespace busker
