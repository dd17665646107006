/*
 * Links a component to its object's scene, which keeps the lists and runs the routines, so the
 * routine calls need a component that is already attached.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace busker {

Transform& Component::transform() const { return go_->transform; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && go_ && go_->activeInHierarchy();
}

// An unattached component counts as pending too.
bool Component::destroyPending() const {
  return destroyPending_ || destroyed_ || !go_ || go_->destroyPending();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (go_) go_->scene()->Refresh(this);
  // Skipped before Awake or under an inactive object; ApplyActiveChange reads the flag when an
  // awoken component's object is shown again.
  if (awoken_ && go_->activeInHierarchy()) go_->scene()->Live(this, e);
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
  return go_->scene()->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& h) { go_->scene()->routines().Stop(h); }

void Component::StopAllRoutines() { go_->scene()->routines().StopAllOf(this); }

}  // namespace busker
