/*
 * Records progression events in call order and counts Initialize calls; events are kept whether or
 * not Initialize came first.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace busker {

// Keeps the analytics calls in memory.
class RecordingAnalytics : public Analytics {
 public:
  void Initialize() override { ++initializations; }
  void ProgressionEvent(Progression status, const std::string& name) override {
    events.push_back({status, name});
  }
  struct Event {
    Progression status;
    std::string name;
  };
  int initializations = 0;
  std::vector<Event> events;
};

}  // namespace busker
