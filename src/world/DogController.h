#pragma once
#include "platform/Component.h"

namespace busker {

// Marks the performer's dog. It has no behaviour of its own: the performer's
// pose changes drive its animator and the shop shows or hides it.
class DogController : public Component {};

}  // namespace busker
