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
  Resume(s);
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
}

bool RoutineScheduler::Due(RoutineState& s) const {
  auto& w = s.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameUntil: return time_.time >= w.until - 1e-9;
    case RoutineWait::Kind::RealUntil: return time_.unscaledTime >= w.until - 1e-9;
    case RoutineWait::Kind::Until: return w.condition();
    case RoutineWait::Kind::While: return !w.condition();
    case RoutineWait::Kind::Request: return !w.request || w.request->isDone();
    case RoutineWait::Kind::Routine: return !w.routine.running();
  }
  return true;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  s->running = true;
  s->handle.promise().wait = RoutineWait{};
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
    std::shared_ptr<RoutineState> keep = routines_[i];  // the vector may grow meanwhile
    Resume(keep);
  }
  ticking_ = false;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
    return s->done || s->stopRequested;
  });
}
}  // namespace busker
