#pragma once
#include <string>

namespace busker {

// The attribution SDK: one instance per API key, kept by the SDK for the whole
// process, whose Connect reports a launch or a return. Nothing comes back.
class AttributionSdk {
 public:
  class Instance {
   public:
    virtual ~Instance() = default;
    virtual void Connect() = 0;
  };

  virtual ~AttributionSdk() = default;
  // The same key always gives the same instance.
  virtual Instance& GetInstance(const std::string& apiKey) = 0;
};

}  // namespace busker
