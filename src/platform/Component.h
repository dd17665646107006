#pragma once
#include "platform/Object.h"
#include "platform/TimedRoutine.h"

namespace busker {

class GameObject;
class Transform;
class Collider;

// Behaviour attached to a scene object. The scene calls the hooks: Awake once
// when the object is first active (after the whole template it came with is
// built), OnEnable/OnDisable as it is shown and hidden, Start before its first
// Update, Update and LateUpdate once per frame while active and enabled, and
// OnDestroy at the end of the frame it is destroyed in. Routines started on a
// component end with it.
class Component : public Object {
 public:
  ~Component() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A component that keeps these two leaves the scene's list for them the
  // first time it is called, so the frame passes only visit real work.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}

  GameObject* gameObject() const { return go_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  // Start has run: the component has taken its place in the scene.
  bool started() const { return started_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;
  // Destroy was called on it or its object: it still exists until the end of
  // the frame, but nothing should call on it any more.
  bool destroyPending() const;

  RoutineHandle StartRoutine(TimedRoutine routine);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentCasts;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool liveCalled_ = false;  // OnEnable delivered and not yet undone
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  // Where it stands in each of the scene's lists (-1: not in it).
  int slots_[4] = {-1, -1, -1, -1};
  int castType_ = -1;  // ComponentCasts' number for this component's type
};

}  // namespace busker
