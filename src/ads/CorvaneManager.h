#pragma once
#include "platform/Component.h"

namespace busker {

// Gives code that is not itself a component (the mediation adapter) a
// component to run its routines on: the helper on the object
// "[CorvaneManager]", made on first use and kept across scene loads. Its
// routines run in the frame loop like any other; the helper lives as long as
// the game process (its context).
class CorvaneManager {
 public:
  static constexpr const char* _helperName = "[CorvaneManager]";

  class Helper : public Component {
   public:
    void Awake() override;
  };

  // The helper, made now if there is none yet (or it was destroyed).
  static Helper* helper();
};

}  // namespace busker
