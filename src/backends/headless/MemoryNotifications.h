/*
 * Holds the scheduled notifications in a list, in the order they were last scheduled.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "platform/Notifications.h"

namespace busker {

// The notification schedule in memory.
class MemoryNotifications : public Notifications {
 public:
  void ClearAll() override {
    scheduled_.clear();
    ++clears;
  }
  void Schedule(const Scheduled& n) override {
    // Cancelling first keeps one entry for each id; the newer one replaces the older and moves to
    // the end.
    Cancel(n.id);
    scheduled_.push_back(n);
  }
  void Cancel(int id) override {
    std::erase_if(scheduled_, [&](const Scheduled& s) { return s.id == id; });
  }
  std::vector<Scheduled> List() const override { return scheduled_; }
  int clears = 0;

 private:
  std::vector<Scheduled> scheduled_;
};

}  // namespace busker
