#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RoutineScheduler.h"
#include "platform/Weak.h"

namespace busker {

class Component;
class Time;

// All live scene objects, the component hooks, the routine scheduler, deferred
// destroys and scene loading. Loading a scene (by index) happens at the end of
// the frame: every object not kept across loads is destroyed, then the scene's
// builder makes the new objects. Components made while a build is under way
// get Awake only once the whole build is done, so references set by the
// builder are in place when they wake.
class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit Scene(const Time& time);
  ~Scene();

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  void Destroy(GameObject* go);
  void Destroy(GameObject* go, float delaySeconds);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);

  void RegisterScene(int index, Builder builder) { builders_[index] = std::move(builder); }
  void LoadScene(int index) { pendingLoad_ = index; }  // at the end of the frame
  void LoadSceneNow(int index);
  int sceneIndex() const { return sceneIndex_; }
  int loadCount() const { return loadCount_; }

  void BeginBuild() { ++building_; }
  void EndBuild();

  // Lookup, active objects only unless said otherwise.
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  GameObject* Find(const std::string& name, bool includeInactive = false) const;
  std::vector<GameObject*> roots() const;
  std::vector<GameObject*> AllObjects() const;  // creation order, hidden ones too
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    auto& row = casts_.RowFor<T>();
    for (auto* c : components_)
      if (auto* t = casts_.Cast<T>(row, c); t && Usable(c, includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    auto& row = casts_.RowFor<T>();
    for (auto* c : components_)
      if (auto* t = casts_.Cast<T>(row, c); t && Usable(c, includeInactive)) out.push_back(t);
    return out;
  }
  std::size_t objectCount() const { return objects_.size(); }
  // Changes whenever a component joins or leaves the scene, so a caller may
  // keep a FindComponents answer (includeInactive) until it changes.
  std::uint64_t componentsRevision() const { return componentsRevision_; }
  // The same for the components that are a T only: a pass over one kind need
  // not look again when others come and go (a new coin part every frame).
  template <class T>
  std::uint64_t componentsRevision() const {
    auto& row = casts_.RowFor<T>();
    for (const Watch& w : watches_)
      if (w.row == &row) return w.revision;
    watches_.push_back({&row, [](ComponentCasts& casts, ComponentCasts::Row& r, Component* c) {
                          return casts.Cast<T>(r, c) != nullptr;
                        }});
    // Numbered after the common revision, so no value given before recurs.
    watches_.back().revision = componentsRevision_;
    return watches_.back().revision;
  }

  // Changes whenever an object already in the tree (with a parent, children
  // or components) is put under another parent: what was found by walking up
  // from a component holds while it stands. A new object's first parent
  // changes no one's line of parents.
  std::uint64_t parentsRevision() const { return parentsRevision_; }

  // Frame phases, driven by the Engine.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunRoutines() { routines_.Tick(); }
  void EndOfFrame();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void Clear();  // destroy everything, kept objects too (process end)

  RoutineScheduler& routines() { return routines_; }

 private:
  friend class GameObject;
  friend class Component;
  static bool Usable(const Component* c, bool includeInactive);
  void Register(Component* c);
  void Wake(Component* c);
  void Live(Component* c, bool on);
  void DeleteNow(GameObject* go);
  void FlushDestroys();
  // The component lists: all of them, those still to Start, those with an
  // Update, those with a LateUpdate; creation order. A leaving component's
  // entry is blanked where it stands and the blanks go at the end of the frame.
  // Beside each list a byte per entry says whether its pass would run it now,
  // kept up whenever what the pass asks changes; most of a street sits hidden
  // (shop cards, closed panels) and is stepped over without being looked at.
  enum List { kAll, kStarts, kUpdates, kLates, kLists };
  static bool Ready(const Component* c, int k);
  void Refresh(const Component* c);
  // The first entry from `from` on, before `n`, that its pass would run.
  std::size_t NextReady(int k, std::size_t from, std::size_t n) const;
  std::vector<Component*>& list(int k);
  void Unlist(Component* c, int k);
  void UnlistAll(Component* c);
  void Compact(int k);
  void CompactAll();
  // A component joined or left the scene.
  void Changed(Component* c);
  struct Watch {
    ComponentCasts::Row* row;
    bool (*is)(ComponentCasts&, ComponentCasts::Row&, Component*);
    std::uint64_t revision = 0;
  };

  const Time& time_;
  mutable ComponentCasts casts_;
  RoutineScheduler routines_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> order_;          // creation order, for lookups (GameObject::slot_)
  std::vector<Component*> components_;      // creation order, for the hooks
  std::vector<Component*> starts_, updates_, lates_;
  std::vector<unsigned char> ready_[kLists];
  bool dirty_[kLists] = {};
  std::size_t blanks_[kLists] = {};
  std::vector<Component*> pendingWake_;
  std::vector<Weak<GameObject>> destroyQueue_;
  std::vector<Weak<Component>> componentDestroyQueue_;
  std::multimap<double, Weak<GameObject>> timedDestroys_;
  std::map<int, Builder> builders_;
  int building_ = 0;
  int pendingLoad_ = -1;
  int sceneIndex_ = -1;
  int loadCount_ = 0;
  bool compact_ = false;
  std::size_t goneObjects_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t componentsRevision_ = 0;
  std::uint64_t parentsRevision_ = 0;
  mutable std::vector<Watch> watches_;
};

}  // namespace busker
