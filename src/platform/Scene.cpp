/*
 * Owns the objects of a scene and takes their components from registration to deletion. Each
 * component sits in several lists, and beside each list runs a row of bytes telling which entries
 * can run, so a pass jumps over idle ones. Hooks may create or destroy during a pass: new entries
 * go to the end, removed ones leave a null, and the gaps are closed between passes. Destroy only
 * queues or schedules; EndOfFrame deletes, then carries out a pending scene load.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cstring>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace busker {

Scene::Scene(const Time& time) : time_(time), routines_(time) {}

Scene::~Scene() { Clear(); }

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto go = std::make_unique<GameObject>(this, name);
  go->id_ = nextId_++;
  GameObject* raw = go.get();
  // objects_ owns the object under its id, while order_ keeps creation order and slot_ the place
  // in it, so deletion can blank the entry without a search.
  objects_[raw->id_] = std::move(go);
  raw->slot_ = order_.size();
  order_.push_back(raw);
  if (parent) raw->SetParent(parent);
  return raw;
}

std::vector<Component*>& Scene::list(int k) {
  switch (k) {
    case kStarts: return starts_;
    case kUpdates: return updates_;
    case kLates: return lates_;
    default: return components_;
  }
}

// A stale 1 costs a pass one more test, as it checks the flags itself; a stale 0 makes it skip the
// component, so a change to any of these flags must be followed by Refresh.
bool Scene::Ready(const Component* c, int k) {
  const bool on = !c->destroyed_ && c->enabled_ && c->go_->activeInHierarchy_;
  switch (k) {
    case kStarts: return on && c->awoken_ && !c->started_;
    case kUpdates:
    case kLates: return on && c->started_;
    default: return true;
  }
}

void Scene::Refresh(const Component* c) {
  for (int k = kStarts; k < kLists; ++k)
    if (const int slot = c->slots_[k]; slot >= 0) ready_[k][static_cast<std::size_t>(slot)] = Ready(c, k);
}

std::size_t Scene::NextReady(int k, std::size_t from, std::size_t n) const {
  // Hooks may grow the list (and move its bytes) between two calls.
  if (from >= n) return n;
  const unsigned char* r = ready_[k].data();
  const void* hit = std::memchr(r + from, 1, n - from);
  return hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - r) : n;
}

void Scene::Unlist(Component* c, int k) {
  int& slot = c->slots_[k];
  if (slot < 0) return;
  list(k)[static_cast<std::size_t>(slot)] = nullptr;
  ready_[k][static_cast<std::size_t>(slot)] = 0;
  slot = -1;
  dirty_[k] = true;
  ++blanks_[k];
}

void Scene::UnlistAll(Component* c) {
  for (int k = 0; k < kLists; ++k) Unlist(c, k);
}

// Keeps the order of the entries and must not run inside a pass over the same list, as indices
// shift. Among 100 entries, 12 blanks (96 < 100) stay and 13 (104) are closed up; dirty_ stays set
// until then.
void Scene::Compact(int k) {
  if (!dirty_[k]) return;
  std::vector<Component*>& l = list(k);
  // The passes step over blanks; closing up pays once they are a good share.
  if (blanks_[k] * 8 < l.size()) return;
  blanks_[k] = 0;
  std::vector<unsigned char>& r = ready_[k];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!l[i]) continue;
    l[kept] = l[i];
    r[kept] = r[i];
    l[kept]->slots_[k] = static_cast<int>(kept);
    ++kept;
  }
  l.resize(kept);
  r.resize(kept);
  dirty_[k] = false;
}

void Scene::CompactAll() {
  for (int k = 0; k < kLists; ++k) Compact(k);
  if (compact_ && goneObjects_ * 8 >= order_.size()) {
    goneObjects_ = 0;
    std::erase(order_, nullptr);
    // DeleteNow blanks order_ by slot_, so the places must follow the move.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->slot_ = i;
    compact_ = false;
  }
}

void Scene::Register(Component* c) {
  for (int k = 0; k < kLists; ++k) {
    c->slots_[k] = static_cast<int>(list(k).size());
    list(k).push_back(c);
    ready_[k].push_back(Ready(c, k));
  }
  Changed(c);
  if (building_ > 0)
    pendingWake_.push_back(c);
  else
    Wake(c);
}

void Scene::Changed(Component* c) {
  ++componentsRevision_;
  for (Watch& w : watches_)
    if (w.is(casts_, *w.row, c)) w.revision = componentsRevision_;
}

void Scene::Wake(Component* c) {
  if (c->awoken_ || c->destroyed_ || !c->go_->activeInHierarchy()) return;
  c->awoken_ = true;
  Refresh(c);
  c->Awake();
  // Awake may have disabled or destroyed the component, so its state is read again.
  if (c->enabled_ && !c->destroyed_ && c->go_->activeInHierarchy()) Live(c, true);
}

// liveCalled_ pairs the hooks: OnDisable comes only after an OnEnable, and repeated calls do
// nothing.
void Scene::Live(Component* c, bool on) {
  if (on && !c->liveCalled_) {
    c->liveCalled_ = true;
    c->OnEnable();
  } else if (!on && c->liveCalled_) {
    c->liveCalled_ = false;
    c->OnDisable();
  }
}

// Only the outermost build wakes. If an Awake runs a build of its own, that one's EndBuild wakes
// the rest of the list and clears it, which ends the loop here.
void Scene::EndBuild() {
  if (--building_ > 0) return;
  // Wake in creation order; waking may build more (nested instantiation).
  for (std::size_t i = 0; i < pendingWake_.size(); ++i) Wake(pendingWake_[i]);
  pendingWake_.clear();
}

// Marks the whole subtree but queues its root alone, so a later Destroy on a marked descendant
// does nothing.
void Scene::Destroy(GameObject* go) {
  if (!go || go->destroyPending_) return;
  std::function<void(GameObject*)> mark = [&](GameObject* g) {
    g->destroyPending_ = true;
    for (auto* ch : g->children_) mark(ch);
  };
  mark(go);
  destroyQueue_.emplace_back(go);
}

void Scene::Destroy(GameObject* go, float delaySeconds) {
  if (!go) return;
  if (delaySeconds <= 0) return Destroy(go);
  timedDestroys_.emplace(time_.time + delaySeconds, Weak<GameObject>(go));
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  componentDestroyQueue_.emplace_back(c);
}

void Scene::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // LoadSceneNow looks at kept_ on roots only, so a child has to leave its parent to survive.
  if (go->parent_) go->SetParent(nullptr, true);
  go->kept_ = true;
}

// Runs the OnDisable hooks of the whole subtree, then the OnDestroy hooks, and frees the objects
// only at the end, so a hook can still reach the rest of the tree. Routines stop after the hooks,
// which catches those started there.
void Scene::DeleteNow(GameObject* go) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    subtree.push_back(g);
    for (auto* ch : g->children_) collect(ch);
  };
  collect(go);
  for (auto* g : subtree)
    for (auto& c : g->components_) Live(c.get(), false);
  for (auto* g : subtree)
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  for (auto* g : subtree)
    for (auto& c : g->components_) routines_.StopAllOf(c.get());
  if (go->parent_) std::erase(go->parent_->children_, go);
  go->parent_ = nullptr;
  for (auto* g : subtree) {
    for (auto& c : g->components_) {
      UnlistAll(c.get());
      Changed(c.get());
    }
    order_[g->slot_] = nullptr;
    ++goneObjects_;
  }
  compact_ = true;
  ++componentsRevision_;
  // Children first, so no object outlives the parent it points to.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase((*it)->id_);
}

void Scene::FlushDestroys() {
  // Hooks may queue more, so each batch is moved out first and the loop goes on until both queues
  // are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& wc : comps) {
      Component* c = wc.get();
      if (!c || c->destroyed_) continue;
      Live(c, false);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      routines_.StopAllOf(c);
      UnlistAll(c);
      Changed(c);
      auto& list = c->go_->components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& w : objs)
      if (GameObject* g = w.get()) DeleteNow(g);
  }
}

void Scene::RunStarts() {
  // Components added by a Start land past n and wait for the next call.
  std::size_t n = starts_.size();
  for (std::size_t i = 0; (i = NextReady(kStarts, i, n)) < n; ++i) {
    Component* c = starts_[i];
    if (!c) continue;
    if (c->destroyed_ || c->started_) {
      Unlist(c, kStarts);
    } else if (c->awoken_ && c->isActiveAndEnabled()) {
      // Set before Refresh, which then opens the update lists to this component; one that is
      // inactive stays listed for a later pass.
      c->started_ = true;
      Unlist(c, kStarts);
      Refresh(c);
      c->Start();
    }
  }
  Compact(kStarts);
}

void Scene::RunUpdates() {
  std::size_t n = updates_.size();
  for (std::size_t i = 0; (i = NextReady(kUpdates, i, n)) < n; ++i) {
    Component* c = updates_[i];
    if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) {
      c->Update();
      // Still listed here means still alive; the base hook says it has none.
      if (updates_[i] == c && c->noUpdate_) Unlist(c, kUpdates);
    }
  }
}

void Scene::RunLateUpdates() {
  std::size_t n = lates_.size();
  for (std::size_t i = 0; (i = NextReady(kLates, i, n)) < n; ++i) {
    Component* c = lates_[i];
    if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) {
      c->LateUpdate();
      if (lates_[i] == c && c->noLateUpdate_) Unlist(c, kLates);
    }
  }
}

void Scene::EndOfFrame() {
  while (!timedDestroys_.empty() && timedDestroys_.begin()->first <= time_.time) {
    if (GameObject* g = timedDestroys_.begin()->second.get()) Destroy(g);
    timedDestroys_.erase(timedDestroys_.begin());
  }
  FlushDestroys();
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared before loading, so a load requested meanwhile is kept for the next frame.
    pendingLoad_ = -1;
    LoadSceneNow(index);
  }
  CompactAll();
}

// Clears out the old scene before looking up the new one: with an unknown index the old one is
// gone all the same, while sceneIndex_ and loadCount_ stay as they were.
void Scene::LoadSceneNow(int index) {
  for (auto* g : order_)
    if (g && !g->parent_ && !g->kept_) Destroy(g);
  timedDestroys_.clear();
  FlushDestroys();
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    LogError("No scene with index " + std::to_string(index));
    return;
  }
  sceneIndex_ = index;
  ++loadCount_;
  BeginBuild();
  it->second(*this);
  EndBuild();
}

// The oldest active match wins, as order_ runs in creation order.
GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto* g : order_)
    if (g && g->tag == tag && g->activeInHierarchy()) return g;
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto* g : order_)
    if (g && g->tag == tag && g->activeInHierarchy()) out.push_back(g);
  return out;
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
  for (auto* g : order_)
    if (g && g->name == name && (includeInactive || g->activeInHierarchy())) return g;
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto* g : order_)
    if (g && !g->parent_) out.push_back(g);
  return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  for (auto* g : order_)
    if (g) out.push_back(g);
  return out;
}

// A component merely queued for destruction still counts as usable until the flush sets
// destroyed_.
bool Scene::Usable(const Component* c, bool includeInactive) {
  return c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled());
}

// Reaches disabled components too, provided they have woken once.
void Scene::BroadcastPause(bool paused) {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
}

void Scene::BroadcastQuit() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

// Takes kept roots as well, unlike a scene load. The destructor calls this while all members still
// exist, so the hooks run against a working scene.
void Scene::Clear() {
  for (auto* g : order_)
    if (g && !g->parent_) Destroy(g);
  timedDestroys_.clear();
  FlushDestroys();
  CompactAll();
}

}  // namespace busker
