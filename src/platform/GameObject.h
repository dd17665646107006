#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentCasts.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace busker {

class Component;
class Scene;

// A node of the scene: name, tag, layer, active flag, ordered children and the
// components it owns. Objects are created by the Scene and owned by it;
// Destroy takes effect at the end of the frame. User-interface objects carry a
// RectTransform besides the ordinary Transform.
class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{this};

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and SetParent: the frame passes ask it of
  // every component, so it is never worked out from the parents on demand.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int i) const;
  const std::vector<GameObject*>& children() const { return children_; }
  int siblingIndex() const;

  RectTransform* rect() { return rect_.get(); }
  const RectTransform* rect() const { return rect_.get(); }
  RectTransform& MakeRect();

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = casts_->Cast<T>(c.get()); t && !ComponentGone(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = casts_->Cast<T>(c.get()); t && !ComponentGone(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }
  bool keptAcrossLoads() const { return kept_; }
  std::uint64_t id() const { return id_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  static bool ComponentGone(const Component* c);
  void ApplyActiveChange(bool nowActive);
  void RefreshActive(bool parentActive);

  Scene* scene_;
  ComponentCasts* casts_;  // the scene's
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<RectTransform> rect_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool kept_ = false;
  std::uint64_t id_ = 0;
  std::size_t slot_ = 0;  // in the scene's creation order
};

}  // namespace busker
