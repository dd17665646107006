#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"

namespace busker {

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component* owner, TimedRoutine routine) {
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.release();
  s->owner = owner;
  s->order = nextOrder_++;
  if (!s->handle) {
    s->done = true;
    return RoutineHandle(s);
  }
  routines_.push_back(s);
  Resume(s.get());
  return RoutineHandle(s);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
  if (auto s = h.lock()) s->stopRequested = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner) s->stopRequested = true;
  if (ticking_) return;  // swept at the end of the pass
  // An owner going away must not leave frames that point at it.
  std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& s) {
    if (s->owner != owner || s->running) return false;
    s->done = true;
    return true;
  });
}

void RoutineScheduler::Arm(RoutineState& s) {
  auto& w = s.handle.promise().wait;
  if (w.kind == RoutineWait::Kind::GameUntil) w.until += time_.time;
  if (w.kind == RoutineWait::Kind::RealUntil) w.until += time_.unscaledTime;
  s.waitKind = w.kind;
  s.until = w.until;
}

bool RoutineScheduler::Due(RoutineState& s) const {
  // The frame and timed waits are answered from the copy beside the state,
  // without reaching into the routine's own frame.
  switch (s.waitKind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameUntil: return time_.time >= s.until - 1e-9;
    case RoutineWait::Kind::RealUntil: return time_.unscaledTime >= s.until - 1e-9;
    default: break;
  }
  auto& w = s.handle.promise().wait;
  switch (s.waitKind) {
    case RoutineWait::Kind::Until: return w.condition();
    case RoutineWait::Kind::While: return !w.condition();
    case RoutineWait::Kind::Request: return !w.request || w.request->isDone();
    case RoutineWait::Kind::Routine: return !w.routine.running();
    default: return true;
  }
}

void RoutineScheduler::Resume(RoutineState* s) {
  s->running = true;
  // What the last wait held goes before the routine goes on, as a fresh wait
  // would drop it; only the kind of wait that set a member has one to drop.
  RoutineWait& w = s->handle.promise().wait;
  if (w.condition) w.condition = nullptr;
  if (w.request) w.request.reset();
  if (w.kind == RoutineWait::Kind::Routine) w.routine = RoutineHandle{};
  w.kind = RoutineWait::Kind::None;
  w.until = 0;
  s->handle.resume();
  s->running = false;
  auto& p = s->handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      LogError(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
      LogError("Routine ended by an unknown error");
    }
    s->done = true;
  } else if (s->handle.done()) {
    s->done = true;
  } else {
    Arm(*s);
  }
}

void RoutineScheduler::Tick() {
  // Routines started during this pass land past `n` and are not advanced
  // again now; nothing is erased until the pass is over.
  ticking_ = true;
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.done || s.stopRequested || !Due(s)) continue;
    // The vector may grow meanwhile, but nothing leaves it until the pass is
    // over, so the state itself stays where it is.
    Resume(&s);
  }
  ticking_ = false;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
    return s->done || s->stopRequested;
  });
}
}  // namespace busker
