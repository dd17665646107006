#pragma once

namespace busker {

// Whether the internet is reachable right now.
class Network {
 public:
  virtual ~Network() = default;
  virtual bool IsReachable() const = 0;
};

}  // namespace busker
