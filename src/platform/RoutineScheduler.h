#pragma once
#include <memory>
#include <vector>

#include "platform/TimedRoutine.h"

namespace busker {

class Time;

// Keeps every running routine and advances the due ones once per frame, in the
// order they were started. A routine started during the pass is not advanced
// again in that pass (its first step already ran in the starting call).
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, TimedRoutine routine);
  void Stop(const RoutineHandle& h);
  void StopAllOf(const Component* owner);
  void Tick();
  std::size_t count() const { return routines_.size(); }

 private:
  bool Due(RoutineState& s) const;
  void Resume(RoutineState* s);
  void Arm(RoutineState& s);

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::uint64_t nextOrder_ = 0;
  bool ticking_ = false;
};

}  // namespace busker
