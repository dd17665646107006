/*
 * Keeps the object tree and each node's cached active state in step. SetActive and SetParent both
 * work in two passes: RefreshActive first corrects the flags of the subtree, then
 * ApplyActiveChange tells the scene which components to wake, show or hide. The second pass runs
 * only if this object's effective state changed.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Scene.h"

namespace busker {

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), casts_(&scene->casts_) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Stopping here is sound only because each flag change is pushed down at once; a child that is
  // off itself stays false whichever way its parent goes.
  if (now == activeInHierarchy_) return;  // the subtree already agrees
  activeInHierarchy_ = now;
  for (auto& c : components_) scene_->Refresh(c.get());
  for (auto* ch : children_) ch->RefreshActive(now);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool before = activeInHierarchy();
  activeSelf_ = active;
  // The whole subtree's flags change before any hook runs, as they would if
  // each were worked out from the parents.
  RefreshActive(!parent_ || parent_->activeInHierarchy_);
  bool after = activeInHierarchy();
  if (before != after) ApplyActiveChange(after);
}

void GameObject::ApplyActiveChange(bool nowActive) {
  // Only objects whose own flag is on change state with their parent.
  for (auto& c : components_) {
    Component* comp = c.get();
    if (comp->destroyed_) continue;
    // Showing wakes a component that never awoke, even a disabled one, unless the scene is still
    // building; an awoken one goes live only if enabled.
    if (nowActive) {
      if (!comp->awoken_) {
        if (scene_->building_ == 0) scene_->Wake(comp);
      } else if (comp->enabled_) {
        scene_->Live(comp, true);
      }
    } else {
      scene_->Live(comp, false);
    }
  }
  for (auto* ch : children_)
    if (ch->activeSelf_) ch->ApplyActiveChange(nowActive);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A bare new object getting its first parent does not count as a change of parents.
  if (parent_ || !children_.empty() || !components_.empty()) ++scene_->parentsRevision_;
  // Read the world pose before the parent changes, as it depends on the old one. It is put back
  // below only on request, and scale is not; otherwise the local values stand under the new
  // parent.
  glm::vec3 wp = transform.position();
  glm::quat wr = transform.rotation();
  bool before = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  transform.Forget();
  if (parent_) parent_->children_.push_back(this);
  RefreshActive(!parent_ || parent_->activeInHierarchy_);
  if (worldPositionStays) {
    transform.SetPosition(wp);
    transform.SetRotation(wr);
  }
  bool after = activeInHierarchy();
  if (before != after) ApplyActiveChange(after);
}

GameObject* GameObject::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[i];
}

// A root object reports 0, whatever other roots there are.
int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

RectTransform& GameObject::MakeRect() {
  if (!rect_) rect_ = std::make_unique<RectTransform>();
  return *rect_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Owner and list entry are set before Register, so the scene receives a component that is
  // already attached.
  c->go_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->Register(raw);
}

bool GameObject::ComponentGone(const Component* c) { return c->destroyed_; }

}  // namespace busker
