#pragma once
#include "platform/Network.h"

namespace busker {

// Reachability on a desktop: assumed, since asking an outside host would
// tell that host about every player. The offline setting (also as
// BUSKER_OFFLINE=1) turns it off, for playing the offline paths.
class SystemNetwork : public Network {
 public:
  explicit SystemNetwork(bool offlineSetting = false);
  bool IsReachable() const override { return !offline_; }
  void SetOffline(bool offline) { offline_ = offline; }

 private:
  bool offline_;
};

}  // namespace busker
