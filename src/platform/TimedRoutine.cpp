/*
 * Records what a routine is waiting for. Each co_await passes its operand to an await_transform,
 * which fills the promise's wait and always suspends; the scheduler reads that wait to decide when
 * to resume.
 */
#include "platform/TimedRoutine.h"

namespace busker {

// A requested stop counts as ended at once, even before the state is marked done or released.
bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->done && !s->stopRequested;
}

using Kind = RoutineWait::Kind;
using P = TimedRoutine::promise_type;

std::suspend_always P::await_transform(WaitFrame) {
  // A fresh RoutineWait also drops any condition, request or handle left from the wait before.
  wait = RoutineWait{Kind::Frame};
  return {};
}
std::suspend_always P::await_transform(WaitSeconds w) {
  wait = RoutineWait{Kind::GameUntil};
  wait.until = w.seconds;  // made absolute by the scheduler
  return {};
}
std::suspend_always P::await_transform(WaitRealSeconds w) {
  wait = RoutineWait{Kind::RealUntil};
  // Still a duration here, as above: WaitRealSeconds{2} stores 2, not a clock value.
  wait.until = w.seconds;
  return {};
}
std::suspend_always P::await_transform(WaitUntil w) {
  wait = RoutineWait{Kind::Until};
  wait.condition = std::move(w.condition);
  return {};
}
std::suspend_always P::await_transform(WaitWhile w) {
  wait = RoutineWait{Kind::While};
  wait.condition = std::move(w.condition);
  return {};
}
std::suspend_always P::await_transform(WaitRequest w) {
  wait = RoutineWait{Kind::Request};
  wait.request = std::move(w.request);
  return {};
}
std::suspend_always P::await_transform(RoutineHandle h) {
  wait = RoutineWait{Kind::Routine};
  // The handle holds its routine weakly, so waiting on it does not keep that routine's state
  // alive.
  wait.routine = std::move(h);
  return {};
}

}  // namespace busker
