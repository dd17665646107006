#pragma once
#include "platform/Network.h"

namespace busker {

// Reachability as a switch the test or script flips.
class SwitchNetwork : public Network {
 public:
  bool IsReachable() const override { return reachable; }
  bool reachable = true;
};

}  // namespace busker
