/*
 * Counts Connect calls in memory, separately for each API key. GetInstance creates a key's
 * instance on first request and returns the same one afterwards.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/AttributionSdk.h"

namespace busker {

// Counts the connects of each key's instance.
class CountingAttribution : public AttributionSdk {
 public:
  class CountingInstance : public Instance {
   public:
    void Connect() override { ++connects; }
    int connects = 0;
  };

  Instance& GetInstance(const std::string& apiKey) override {
    auto& slot = instances_[apiKey];
    if (!slot) slot = std::make_unique<CountingInstance>();
    // Instances are never removed, so the reference holds for as long as this object lives.
    return *slot;
  }
  // Looks the key up without creating an instance, so asking about an unknown key leaves
  // instanceCount unchanged.
  int connects(const std::string& apiKey) const {
    auto it = instances_.find(apiKey);
    return it == instances_.end() ? 0 : it->second->connects;
  }
  int totalConnects() const {
    int n = 0;
    for (auto& [key, i] : instances_) n += i->connects;
    return n;
  }
  std::size_t instanceCount() const { return instances_.size(); }

 private:
  std::map<std::string, std::unique_ptr<CountingInstance>> instances_;
};

}  // namespace busker
