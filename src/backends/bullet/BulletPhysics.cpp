#include "backends/bullet/BulletPhysics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"

namespace busker {

namespace {

constexpr float kGravity = -9.81f;
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kMaxRayLength = 1e5f;

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat Gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kPoseEpsilon))); }
bool Near(glm::quat a, glm::quat b) { return a == b || std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f; }

int ClampLayer(int layer) { return std::clamp(layer, 0, 31); }

// What a collider's Bullet shape is built from; any change rebuilds it.
struct Signature {
  Collider::Shape shape = Collider::Shape::Box;
  glm::vec3 size{0};
  glm::vec3 scale{0};
  int revision = 0;
  bool trigger = false;
  bool operator==(const Signature&) const = default;
};

Signature SignatureOf(const Collider& c) {
  return {c.shape, c.size, glm::abs(c.transform().lossyScale()), c.revision, c.isTrigger};
}

std::unique_ptr<btCollisionShape> MakeShape(const Signature& s) {
  constexpr float kMin = 1e-4f;
  glm::vec3 sc = s.scale;
  switch (s.shape) {
    case Collider::Shape::Sphere: {
      float r = std::max(std::abs(s.size.x) * std::max({sc.x, sc.y, sc.z}), kMin);
      return std::make_unique<btSphereShape>(r);
    }
    case Collider::Shape::Capsule: {
      float r = std::max(std::abs(s.size.x) * std::max(sc.x, sc.z), kMin);
      float h = std::abs(s.size.y) * sc.y;
      // The height given is end to end; Bullet takes the straight part only.
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
    }
    case Collider::Shape::Box:
    default: {
      glm::vec3 half = glm::max(glm::abs(s.size) * sc * 0.5f, glm::vec3(kMin));
      auto box = std::make_unique<btBoxShape>(Bt(half));
      // Bullet keeps its margin inside the box; thin boxes (coins) need a
      // margin below their half thickness or they collapse.
      float smallest = std::min({half.x, half.y, half.z});
      box->setMargin(std::min(0.04f, 0.2f * smallest));
      return box;
    }
  }
}

// The world pose of a collider's centre.
void ColliderPose(const Collider& c, glm::vec3& pos, glm::quat& rot) {
  pos = c.transform().TransformPoint(c.center);
  rot = c.transform().rotation();
}

Rigidbody* NearestRigidbody(const Collider& c) {
  for (GameObject* g = c.gameObject(); g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}


}  // namespace

struct BulletPhysics::Impl {
  // One collider's share of a Bullet object.
  struct Part {
    Weak<Collider> collider;
    // The same, for a body the mirror has found whole: while the bodies
    // stand it is known to live without asking.
    const Collider* raw = nullptr;
    std::uint64_t id = 0;
    Signature sig;
    glm::vec3 localPos{0};  // in its body (dynamic bodies only)
    glm::quat localRot{1, 0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
  };

  // One Bullet object: a standalone collider following its transform, or a
  // dynamic body made of the colliders of one Rigidbody.
  struct Body {
    bool dynamic = false;
    bool trigger = false;
    int layer = 0;
    std::uint64_t attachedId = 0;  // object carrying the Rigidbody, 0 if none
    Weak<Rigidbody> rigidbody;
    std::vector<Part> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 pos{0};  // pose last synced with the transform
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 velocity{0};  // velocity last written to the Rigidbody
    float mass = 1;
    bool useGravity = true;
    std::uint64_t seenIn = 0;  // the mirror that last found it
    bool moved = false;  // standalone: moved since the last step
    bool placed = true;  // standalone: new or moved since the last simulated step
    bool dead = false;   // out of the world, dropped at the end of the mirror
    bool settled = false;  // dynamic: asleep, and its resting pose already predicted
    // Dynamic: asleep when the step began, lying where it was last written
    // with no speed. Bullet leaves a body that stays asleep as it is, so
    // writing it back would change nothing.
    bool untouched = false;
    // What the last look at the game's side was made from: the transforms'
    // stamps and the collider's centre. While they stand, looking again would
    // find nothing new.
    std::uint64_t colliderStamp = 0;
    std::uint64_t bodyStamp = 0;
    glm::vec3 center{0};
    // Dynamic: the place last written back and its transform's stamp after.
    btTransform written;
    std::uint64_t writtenStamp = 0;
    // Standalone: its shape's box where it stands, and whether its
    // broadphase entry holds that box widened as Bullet widens it.
    btVector3 shapeLo{0, 0, 0}, shapeHi{0, 0, 0};
    bool boxKept = false;
    Collider* key = nullptr;  // map keys only, never read through
    Rigidbody* rbKey = nullptr;

    bool Expired() const {
      if (dynamic && !rigidbody) return true;
      for (const auto& p : parts)
        if (!p.collider) return true;
      return false;
    }
  };

  // Keeps contacts and trigger checks away from pairs that can never matter:
  // ignored layers, two colliders that physics does not move (neither a
  // trigger), colliders of one body.
  struct PairFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = BodyOf(p0);
      auto* b = BodyOf(p1);
      if (!a || !b) return false;
      if (impl->Ignored(a->layer, b->layer)) return false;
      if (!a->dynamic && !b->dynamic && !a->trigger && !b->trigger) return false;
      if (a->attachedId != 0 && a->attachedId == b->attachedId) return false;
      return true;
    }
    static Body* BodyOf(btBroadphaseProxy* p) {
      auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
      return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
    }
  };

  // Most pairs of a street at rest are coins asleep on each other, which
  // Bullet would only look at to find that neither is awake; its own walk
  // pays two virtual calls a pair for that. Pairs go in the same order.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;

    // The few manifolds the trigger pass and the quiet check look at, kept
    // apart from the many of coins lying on each other: those with a
    // trigger, and those between a dynamic body and a solid collider the
    // game moves.
    std::vector<btPersistentManifold*> triggerManifolds, pushManifolds;

    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
      btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
      const auto* a = static_cast<const Body*>(b0->getUserPointer());
      const auto* b = static_cast<const Body*>(b1->getUserPointer());
      if (a && b && (a->trigger || b->trigger)) triggerManifolds.push_back(m);
      if (a && b && (Pushes(*a, *b) || Pushes(*b, *a))) pushManifolds.push_back(m);
      return m;
    }
    void releaseManifold(btPersistentManifold* m) override {
      Forget(triggerManifolds, m);
      Forget(pushManifolds, m);
      btCollisionDispatcher::releaseManifold(m);
    }
    static bool Pushes(const Body& mover, const Body& other) {
      return !mover.dynamic && !mover.trigger && other.dynamic;
    }
    static void Forget(std::vector<btPersistentManifold*>& list, btPersistentManifold* m) {
      auto it = std::find(list.begin(), list.end(), m);
      if (it == list.end()) return;
      *it = list.back();
      list.pop_back();
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher*) override {
      btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
      const int n = cache->getNumOverlappingPairs();
      for (int i = 0; i < n; ++i) {
        btBroadphasePair& pair = pairs[i];
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!a->isActive() && !b->isActive()) continue;  // Bullet would skip it too
        NearCallback(pair, *this, info);
      }
    }
  };

  // A body asleep has no speed, so its predicted pose is worked out from its
  // resting one alone and comes out the same every step: once is enough.
  // Anything that moves or wakes it wakes it, and an awake body is predicted
  // as Bullet does.
  struct World : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void predictUnconstraintMotion(btScalar timeStep) override {
      for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        auto* b = static_cast<Body*>(body->getUserPointer());
        const bool resting = body->getActivationState() == ISLAND_SLEEPING &&
                             body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero();
        if (resting && b && b->settled) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        if (b) b->settled = resting;
      }
    }

    // With every body asleep the islands only say again that they sleep,
    // and the solver gets nothing to solve: both are left out. What could
    // still wake one is a collider the game moves that holds a contact with
    // it, and then the step runs whole.
    void calculateSimulationIslands() override {
      quiet_ = AllAsleep();
      if (!quiet_) btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void solveConstraints(btContactSolverInfo& info) override {
      if (!quiet_) btDiscreteDynamicsWorld::solveConstraints(info);
      quiet_ = false;
    }

    // Before each sub-step Bullet works the box of every awake object out
    // again. A collider the game moved had its box set where it went, and a
    // trigger standing still keeps its own: their entries are handed the
    // box they hold, which is all working it out again would do.
    void updateAabbs() override {
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        auto* b = static_cast<Body*>(o->getUserPointer());
        if (!b || b->dynamic) {
          updateSingleAabb(o);
        } else if (b->boxKept) {
          btBroadphaseProxy* p = o->getBroadphaseHandle();
          const btVector3 lo = p->m_aabbMin, hi = p->m_aabbMax;
          m_broadphasePairCache->setAabb(p, lo, hi, m_dispatcher1);
        } else {
          SetBox(*b);
        }
      }
    }

    // updateSingleAabb for a collider that is no dynamic body, from the
    // shape's box already worked out.
    void SetBox(Body& b) {
      const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
      const btVector3 lo = b.shapeLo - margin, hi = b.shapeHi + margin;
      b.boxKept = (hi - lo).length2() < btScalar(1e12);
      if (b.boxKept)
        m_broadphasePairCache->setAabb(b.object->getBroadphaseHandle(), lo, hi, m_dispatcher1);
      else
        b.object->setActivationState(DISABLE_SIMULATION);
    }

   private:
    bool AllAsleep() {
      for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) return false;
      }
      for (const btPersistentManifold* m : static_cast<Dispatcher*>(getDispatcher())->pushManifolds)
        if (Wakes(m->getBody0(), m->getBody1()) || Wakes(m->getBody1(), m->getBody0())) return false;
      return true;
    }
    // Bullet wakes what a moving, solid kinematic collider has a contact
    // manifold with (the dispatcher keeps those manifolds apart).
    static bool Wakes(const btCollisionObject* mover, const btCollisionObject* other) {
      return mover->isKinematicObject() && mover->getActivationState() != ISLAND_SLEEPING &&
             mover->hasContactResponse() && !other->isStaticOrKinematicObject();
    }
    bool quiet_ = false;
  };

  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Overlap {
    PairKey key;
    Weak<Collider> a, b;
  };

  // Bullet's default pools hold 4096 contact manifolds and algorithms, 4 MB,
  // where the busiest street needs a few hundred; past the pool it allocates.
  static btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration config{Pools()};
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  // Bodies in creation order. Everything that touches Bullet walks this list,
  // never the maps: Bullet's results depend on the order of its objects and
  // pairs, and a replayed run must not depend on where things sit in memory.
  std::vector<std::unique_ptr<Body>> bodies;
  std::unordered_map<Collider*, Body*> standalone;
  std::unordered_map<Rigidbody*, Body*> dynamics;
  struct IdSlot {
    Weak<Collider> ref;
    std::uint64_t id;
  };
  std::unordered_map<Collider*, IdSlot> ids;
  std::uint64_t nextId = 1;

  std::array<std::uint32_t, 32> ignore{};  // bit b of ignore[a]: pair a-b ignored
  bool refilter = false;

  std::vector<Overlap> overlaps;      // overlapping trigger pairs, sorted by key
  std::vector<Overlap> tickOverlaps;  // gathered during the sub-steps of a step
  int ticks = 0;

  // Every collider of the scene last mirrored, hidden ones too, as of its
  // components revision.
  std::vector<Collider*> sceneColliders;
  const Scene* sceneSeen = nullptr;
  std::uint64_t sceneRevision = 0;

  // What the maps said for one scene collider, kept beside it so that a
  // step in a still street asks them nothing. A body found is good while no
  // body has left the maps since (the epoch); a body put in place of another
  // is written here at once.
  struct Slot {
    Rigidbody* holder = nullptr;  // nearest Rigidbody up its parents
    std::size_t lineBegin = 0, lineEnd = 0;  // its object and parents, in lines
    std::size_t group = 0;        // first scene collider with the same holder
    Body* standalone = nullptr;
    Body* dynamic = nullptr;  // the holder's body (on the group's first slot)
    std::uint64_t standaloneEpoch = 0, dynamicEpoch = 0;
  };
  std::vector<Slot> slots;  // beside sceneColliders
  std::vector<const GameObject*> lines;
  // The scene and revisions the bodies were last checked for colliders and
  // Rigidbodies that are gone: only one leaving bumps them.
  const Scene* sweptScene = nullptr;
  std::uint64_t sweptColliders = 0, sweptRigidbodies = 0;
  std::uint64_t epoch = 1;
  std::uint64_t mirrors = 0;
  std::uint64_t holdersRevision = 0, holdersParents = 0;
  bool holdersStale = true;

  // Scratch reused every step: the colliders of each dynamic body, bodies in
  // the order their first collider comes.
  struct Group {
    Rigidbody* rb = nullptr;
    std::size_t slot = 0;
    std::vector<Collider*> cols;
  };
  std::vector<Group> groups;
  std::size_t groupCount = 0;
  std::vector<int> groupAt;  // by a group's first slot: its index this step, or -1
  std::vector<std::pair<Rigidbody*, std::size_t>> byHolder;
  std::vector<std::pair<glm::vec3, glm::quat>> poses;
  // A box around the tree leaves of every dynamic body asleep, worked out at
  // the first wake test after one may have fallen asleep. A body falls
  // asleep only in a step, and a sleeper's leaf never grows: the game moving
  // it wakes it first, and a leaf passed to Bullet's fixed tree or made
  // again shrinks to the body's own box. Waking, a body only leaves the set,
  // so the box stays around every sleeper, and what it lets through is
  // looked up in the tree anyway.
  bool sleepersKnown = false;
  bool anySleeper = false;
  btDbvtVolume sleepers;

  Impl() {
    filter.impl = this;
    world.setGravity(btVector3(0, kGravity, 0));
    btContactSolverInfo& solverInfo = world.getSolverInfo();
    // Things here are centimetres thick: push overlaps apart without adding
    // speed (a coin landing on another would otherwise jump out of the cup).
    solverInfo.m_splitImpulsePenetrationThreshold = -0.001f;
    // Steadier friction for piles of small boxes.
    solverInfo.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                               SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&Impl::NearCallback);
    world.setInternalTickCallback(&Impl::OnTick, this);
  }

  ~Impl() { Clear(); }

  bool Ignored(int a, int b) const {
    return (ignore[static_cast<std::size_t>(ClampLayer(a))] >> ClampLayer(b)) & 1u;
  }

  std::uint64_t IdFor(Collider* c) {
    auto& slot = ids[c];
    if (!slot.ref || slot.ref.get() != c) slot = {Weak<Collider>(c), nextId++};
    return slot.id;
  }

  void Remove(Body& b) {
    if (!b.object) return;
    if (b.dynamic)
      world.removeRigidBody(static_cast<btRigidBody*>(b.object.get()));
    else
      world.removeCollisionObject(b.object.get());
    b.object.reset();
  }

  void Clear() {
    ++epoch;
    sleepersKnown = false;
    for (auto& b : bodies) Remove(*b);
    bodies.clear();
    standalone.clear();
    dynamics.clear();
    ids.clear();
    overlaps.clear();
    tickOverlaps.clear();
    sceneColliders.clear();
    sceneSeen = nullptr;
  }

  // --- Mirroring the scene -------------------------------------------------

  Body* Add(std::unique_ptr<Body> b) {
    bodies.push_back(std::move(b));
    return bodies.back().get();
  }

  // Takes a body out of the world and its map; the list lets go of it at the
  // end of the mirror.
  void Drop(Body& b) {
    ++epoch;
    Remove(b);
    b.dead = true;
    if (b.dynamic) {
      if (auto it = dynamics.find(b.rbKey); it != dynamics.end() && it->second == &b) dynamics.erase(it);
    } else {
      if (auto it = standalone.find(b.key); it != standalone.end() && it->second == &b) standalone.erase(it);
    }
  }

  void Mirror(Scene& scene) {
    if (&scene != sweptScene || scene.componentsRevision<Collider>() != sweptColliders ||
        scene.componentsRevision<Rigidbody>() != sweptRigidbodies) {
      for (auto& b : bodies)
        if (b->Expired()) Drop(*b);
      sweptScene = &scene;
      sweptColliders = scene.componentsRevision<Collider>();
      sweptRigidbodies = scene.componentsRevision<Rigidbody>();
    }
    ++mirrors;

    // Looking every component over costs more than the whole step of a
    // resting world: the scene's colliders are kept until its set changes.
    // Only a collider that left can leave a stale number behind.
    if (&scene != sceneSeen || scene.componentsRevision<Collider>() != sceneRevision) {
      std::erase_if(ids, [](const auto& kv) { return !kv.second.ref; });
      sceneColliders = scene.FindComponents<Collider>(true);
      slots.assign(sceneColliders.size(), Slot{});
      sceneSeen = &scene;
      sceneRevision = scene.componentsRevision<Collider>();
      holdersStale = true;
    }
    // Each collider's nearest Rigidbody up its parents, enabled or not, kept
    // while no collider or Rigidbody comes or goes and no collider's line of
    // parents changes (others are put under new parents every frame: a
    // sound playing).
    if (!holdersStale && scene.componentsRevision<Rigidbody>() == holdersRevision &&
        scene.parentsRevision() != holdersParents && LinesStand())
      holdersParents = scene.parentsRevision();
    if (holdersStale || scene.componentsRevision<Rigidbody>() != holdersRevision ||
        scene.parentsRevision() != holdersParents) {
      // A slot's dynamic body is its holder's: a new holder must look it up.
      byHolder.clear();
      lines.clear();
      for (std::size_t i = 0; i < sceneColliders.size(); ++i) {
        Rigidbody* holder = NearestRigidbody(*sceneColliders[i]);
        if (holder != slots[i].holder) slots[i].dynamicEpoch = 0;
        slots[i].holder = holder;
        slots[i].group = i;
        if (slots[i].holder) byHolder.emplace_back(slots[i].holder, i);
        slots[i].lineBegin = lines.size();
        for (const GameObject* g = sceneColliders[i]->gameObject(); g; g = g->parent()) lines.push_back(g);
        slots[i].lineEnd = lines.size();
      }
      // Sorted, the colliders of one holder stand together, its first first.
      std::sort(byHolder.begin(), byHolder.end());
      for (std::size_t k = 1; k < byHolder.size(); ++k)
        if (byHolder[k].first == byHolder[k - 1].first)
          slots[byHolder[k].second].group = slots[byHolder[k - 1].second].group;
      groupAt.assign(sceneColliders.size(), -1);
      holdersRevision = scene.componentsRevision<Rigidbody>();
      holdersParents = scene.parentsRevision();
      holdersStale = false;
    }
    groupCount = 0;
    for (std::size_t i = 0; i < sceneColliders.size(); ++i) {
      Collider* c = sceneColliders[i];
      if (!c->isActiveAndEnabled()) continue;
      Slot& s = slots[i];
      Rigidbody* rb = s.holder && s.holder->enabled() ? s.holder : nullptr;
      if (rb && !rb->isKinematic && !c->isTrigger) {
        int& at = groupAt[s.group];
        if (at < 0) {
          at = static_cast<int>(groupCount++);
          if (groups.size() < groupCount) groups.emplace_back();
          Group& g = groups[groupCount - 1];
          g.rb = rb;
          g.slot = s.group;
          g.cols.clear();
        }
        groups[static_cast<std::size_t>(at)].cols.push_back(c);
      } else {
        MirrorStandalone(c, rb, s);
      }
    }
    for (std::size_t g = 0; g < groupCount; ++g) {
      MirrorDynamic(groups[g].rb, groups[g].cols, slots[groups[g].slot]);
      groupAt[groups[g].slot] = -1;
    }

    for (auto& b : bodies)
      if (!b->dead && b->seenIn != mirrors) Drop(*b);
    std::erase_if(bodies, [](const std::unique_ptr<Body>& b) { return b->dead; });

    if (refilter) {
      for (auto& b : bodies) {
        world.refreshBroadphaseProxy(b->object.get());
        b->boxKept = false;
        b->untouched = false;
        // A body asleep on something it no longer touches must notice.
        if (b->dynamic) b->object->activate(true);
      }
      refilter = false;
    }
  }

  bool LinesStand() const {
    for (std::size_t i = 0; i < sceneColliders.size(); ++i) {
      const GameObject* g = sceneColliders[i]->gameObject();
      for (std::size_t k = slots[i].lineBegin; k < slots[i].lineEnd; ++k, g = g->parent())
        if (g != lines[k]) return false;
      if (g) return false;
    }
    return true;
  }

  void SetLayer(Body& b, int layer) {
    layer = ClampLayer(layer);
    if (b.layer == layer) return;
    b.layer = layer;
    if (refilter) return;
    world.refreshBroadphaseProxy(b.object.get());
    b.boxKept = false;
  }

  void MirrorStandalone(Collider* c, Rigidbody* rb, Slot& s) {
    if (s.standaloneEpoch != epoch) {
      auto it = standalone.find(c);
      s.standalone = it != standalone.end() ? it->second : nullptr;
      s.standaloneEpoch = epoch;
    }
    const std::uint64_t attached = rb ? rb->gameObject()->id() : 0;
    Body* found = s.standalone;
    // A collider whose transform stands has the scale its shape was made
    // for: only its own settings can have changed.
    const bool still = found && c->transform().stamp() == found->colliderStamp && c->center == found->center;
    bool same = false;
    if (found) {
      const Signature& was = found->parts[0].sig;
      same = still ? c->shape == was.shape && c->size == was.size && c->revision == was.revision &&
                         c->isTrigger == was.trigger
                   : was == SignatureOf(*c);
    }
    const bool rebuild = !same || found->attachedId != attached;
    if (rebuild) {
      if (found) {
        Remove(*found);
        found->dead = true;
      }
      s.standalone = Add(MakeStandalone(c, SignatureOf(*c), attached));
      standalone[c] = s.standalone;
    }
    Body& b = *s.standalone;
    b.seenIn = mirrors;
    SetLayer(b, c->gameObject()->layer);
    if (!still || rebuild) FollowTransform(b);
    // Only a collider that moved since the last step may push or wake bodies;
    // one standing still lets the bodies resting on it fall asleep.
    if (!b.trigger) b.object->forceActivationState(b.moved ? ACTIVE_TAG : ISLAND_SLEEPING);
    b.moved = false;
  }

  std::unique_ptr<Body> MakeStandalone(Collider* c, const Signature& sig, std::uint64_t attached) {
    auto b = std::make_unique<Body>();
    b->trigger = sig.trigger;
    b->layer = ClampLayer(c->gameObject()->layer);
    b->attachedId = attached;
    b->key = c;
    Part p;
    p.collider = c;
    p.raw = c;
    p.id = IdFor(c);
    p.sig = sig;
    p.shape = MakeShape(sig);
    ColliderPose(*c, b->pos, b->rot);
    b->object = std::make_unique<btCollisionObject>();
    b->object->setCollisionShape(p.shape.get());
    b->object->setWorldTransform(btTransform(Bt(b->rot), Bt(b->pos)));
    p.shape->getAabb(b->object->getWorldTransform(), b->shapeLo, b->shapeHi);
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (sig.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->object->setCollisionFlags(flags);
    // Triggers stay awake so that sleeping bodies inside them are still seen.
    b->object->forceActivationState(sig.trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b->object->setUserPointer(b.get());
    b->parts.push_back(std::move(p));
    world.addCollisionObject(b->object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    return b;
  }

  // Standalone colliders go where their transforms are.
  void FollowTransform(Body& b) {
    Collider* c = b.parts[0].collider.get();
    const std::uint64_t stamp = c->transform().stamp();
    if (stamp == b.colliderStamp && c->center == b.center) return;
    b.colliderStamp = stamp;
    b.center = c->center;
    glm::vec3 pos;
    glm::quat rot;
    ColliderPose(*c, pos, rot);
    if (Near(pos, b.pos) && Near(rot, b.rot)) return;
    b.pos = pos;
    b.rot = rot;
    b.moved = true;
    b.placed = true;
    const btVector3 lo0 = b.shapeLo, hi0 = b.shapeHi;
    b.object->setWorldTransform(btTransform(Bt(rot), Bt(pos)));
    b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), b.shapeLo, b.shapeHi);
    world.SetBox(b);
    if (b.trigger) return;
    // Bodies asleep on or against it wake up, also when it moved out from
    // under them (their contact is gone before Bullet would wake them). The
    // two places are looked at apart: a body put far away in one go (a
    // passer-by placed on his way) must not wake everything in between.
    WakeIn(b, lo0, hi0);
    WakeIn(b, b.shapeLo, b.shapeHi);
  }

  // Wakes the sleeping bodies in a box that the mover could touch: layers
  // that ignore each other never do.
  void WakeIn(const Body& mover, const btVector3& lo, const btVector3& hi) {
    // Walkers pass far from the coins asleep in the cup: a box that misses
    // the box around every sleeper finds nothing in the tree either.
    if (!sleepersKnown) {
      sleepersKnown = true;
      anySleeper = false;
      for (auto& b : bodies) {
        if (!b->dynamic || !b->object || b->object->isActive()) continue;
        auto* proxy = static_cast<btDbvtProxy*>(b->object->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        if (anySleeper)
          Merge(sleepers, proxy->leaf->volume, sleepers);
        else
          sleepers = proxy->leaf->volume;
        anySleeper = true;
      }
    }
    if (!anySleeper || !Intersect(sleepers, btDbvtVolume::FromMM(lo, hi))) return;
    struct Waker : btBroadphaseAabbCallback {
      const Impl* impl;
      int layer;
      bool process(const btBroadphaseProxy* p) override {
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        auto* b = o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
        if (b && b->dynamic && !o->isActive() && !impl->Ignored(layer, b->layer)) o->activate(true);
        return true;
      }
    } waker;
    waker.impl = this;
    waker.layer = mover.layer;
    broadphase.aabbTest(lo, hi, waker);
  }

  static void PartPose(const Collider& c, const Rigidbody& rb, glm::vec3& pos, glm::quat& rot) {
    glm::vec3 wp;
    glm::quat wr;
    ColliderPose(c, wp, wr);
    glm::quat inv = glm::inverse(rb.transform().rotation());
    pos = inv * (wp - rb.transform().position());
    rot = inv * wr;
  }

  static bool AtOrigin(glm::vec3 p, glm::quat r) { return Near(p, glm::vec3(0)) && Near(r, glm::quat(1, 0, 0, 0)); }

  // Nothing of a lone collider's body changed since it was last looked at:
  // the same transforms at the same stamps, the same collider and settings.
  static bool Unchanged(const Body& b, const Rigidbody& rb, const Collider& c) {
    const Signature& sig = b.parts[0].sig;
    if (b.parts.size() != 1 || b.parts[0].raw != &c || b.colliderStamp == 0) return false;
    const Transform& ct = c.transform();
    const Transform& rt = rb.transform();
    const std::uint64_t stamp = ct.stamp();  // a coin carries its own Rigidbody
    return stamp == b.colliderStamp && (&rt == &ct ? stamp : rt.stamp()) == b.bodyStamp &&
           c.center == b.center && c.shape == sig.shape && c.size == sig.size && c.revision == sig.revision &&
           c.isTrigger == sig.trigger && rb.mass == b.mass && rb.useGravity == b.useGravity &&
           rb.velocity == b.velocity;
  }

  void MirrorDynamic(Rigidbody* rb, const std::vector<Collider*>& cols, Slot& s) {
    if (s.dynamicEpoch != epoch) {
      auto it = dynamics.find(rb);
      s.dynamic = it != dynamics.end() ? it->second : nullptr;
      s.dynamicEpoch = epoch;
    }
    Body*& slot = s.dynamic;
    if (slot && cols.size() == 1 && Unchanged(*slot, *rb, *cols[0])) {
      slot->seenIn = mirrors;
      // The standalone colliders have woken what they touched by now.
      slot->untouched = slot->writtenStamp != 0 && slot->bodyStamp == slot->writtenStamp &&
                        slot->velocity == glm::vec3(0) &&
                        slot->object->getActivationState() == ISLAND_SLEEPING;
      SetLayer(*slot, rb->gameObject()->layer);
      return;
    }
    bool same = slot && slot->parts.size() == cols.size();
    for (std::size_t i = 0; same && i < cols.size(); ++i)
      same = slot->parts[i].collider.get() == cols[i] && slot->parts[i].sig == SignatureOf(*cols[i]);
    poses.resize(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i) PartPose(*cols[i], *rb, poses[i].first, poses[i].second);
    // A lone collider at the body's origin is the body's shape itself; once
    // it is moved off the origin the body needs a compound.
    if (same && !slot->compound) same = AtOrigin(poses[0].first, poses[0].second);
    if (!same) {
      if (slot) {
        Remove(*slot);
        slot->dead = true;
      }
      slot = Add(MakeDynamic(rb, cols));
      dynamics[rb] = slot;
    }
    Body& b = *slot;
    b.seenIn = mirrors;
    b.untouched = false;
    SetLayer(b, rb->gameObject()->layer);
    auto* body = static_cast<btRigidBody*>(b.object.get());

    // Child colliders may have been moved relative to the body.
    for (std::size_t i = 0; b.compound && i < b.parts.size(); ++i) {
      auto [lp, lr] = poses[i];
      if (Near(lp, b.parts[i].localPos) && Near(lr, b.parts[i].localRot)) continue;
      b.parts[i].localPos = lp;
      b.parts[i].localRot = lr;
      b.compound->updateChildTransform(static_cast<int>(i), btTransform(Bt(lr), Bt(lp)), true);
    }

    if (rb->mass != b.mass) {
      b.mass = rb->mass;
      float m = std::max(b.mass, 1e-3f);
      btVector3 inertia;
      b.object->getCollisionShape()->calculateLocalInertia(m, inertia);
      body->setMassProps(m, inertia);
      body->updateInertiaTensor();
      body->activate(true);
    }
    if (rb->useGravity != b.useGravity) {
      b.useGravity = rb->useGravity;
      ApplyGravity(*body, b.useGravity);
      body->activate(true);
    }

    FollowGame(b, *rb);
    if (rb->velocity != b.velocity) {
      b.velocity = rb->velocity;
      body->setLinearVelocity(Bt(rb->velocity));
      body->setInterpolationLinearVelocity(Bt(rb->velocity));
      body->activate(true);
    }
    b.colliderStamp = cols.size() == 1 ? cols[0]->transform().stamp() : 0;
    b.bodyStamp = rb->transform().stamp();
    b.center = cols[0]->center;
  }

  // A dynamic body the game has put somewhere else since the last step goes
  // there (a spawned or reused coin, a teleport).
  void FollowGame(Body& b, Rigidbody& rb) {
    glm::vec3 pos = rb.transform().position();
    glm::quat rot = rb.transform().rotation();
    if (Near(pos, b.pos) && Near(rot, b.rot)) return;
    auto* body = static_cast<btRigidBody*>(b.object.get());
    btTransform t(Bt(rot), Bt(pos));
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    b.motion->setWorldTransform(t);  // a sleeping body's pose is read from here
    b.pos = pos;
    b.rot = rot;
    body->activate(true);
    world.updateSingleAabb(body);
    sleepersKnown = false;  // a box too large leaves it out of the simulation
  }

  void ApplyGravity(btRigidBody& body, bool on) {
    if (on) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(world.getGravity());
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }

  std::unique_ptr<Body> MakeDynamic(Rigidbody* rb, const std::vector<Collider*>& cols) {
    auto b = std::make_unique<Body>();
    b->dynamic = true;
    b->layer = ClampLayer(rb->gameObject()->layer);
    b->attachedId = rb->gameObject()->id();
    b->rigidbody = rb;
    b->rbKey = rb;
    float thinnest = 1e9f;
    for (Collider* c : cols) {
      Part p;
      p.collider = c;
      p.raw = c;
      p.id = IdFor(c);
      p.sig = SignatureOf(*c);
      p.shape = MakeShape(p.sig);
      PartPose(*c, *rb, p.localPos, p.localRot);
      btVector3 lo, hi;
      p.shape->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 ext = (hi - lo) * 0.5f;
      thinnest = std::min({thinnest, ext.x(), ext.y(), ext.z()});
      b->parts.push_back(std::move(p));
    }
    btCollisionShape* shape = b->parts[0].shape.get();
    if (cols.size() > 1 || !AtOrigin(b->parts[0].localPos, b->parts[0].localRot)) {
      b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(cols.size()));
      for (auto& p : b->parts)
        b->compound->addChildShape(btTransform(Bt(p.localRot), Bt(p.localPos)), p.shape.get());
      shape = b->compound.get();
    }
    b->pos = rb->transform().position();
    b->rot = rb->transform().rotation();
    b->mass = rb->mass;
    b->useGravity = rb->useGravity;
    b->velocity = rb->velocity;
    float m = std::max(b->mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(m, inertia);
    btTransform start(Bt(b->rot), Bt(b->pos));
    b->motion = std::make_unique<btDefaultMotionState>(start);
    btRigidBody::btRigidBodyConstructionInfo info(m, b->motion.get(), shape, inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    info.m_angularDamping = 0.05f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(b.get());
    body->setLinearVelocity(Bt(b->velocity));
    // A thin, fast body would pass through the floor within one sub-step.
    body->setCcdMotionThreshold(thinnest);
    body->setCcdSweptSphereRadius(thinnest * 0.8f);
    world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyGravity(*body, b->useGravity);
    b->object = std::move(body);
    return b;
  }

  // After the simulation: dynamic bodies write where they went.
  void WriteBack() {
    for (auto& bp : bodies) {
      Body& b = *bp;
      if (!b.dynamic) continue;
      auto* body = static_cast<btRigidBody*>(b.object.get());
      const bool untouched = b.untouched && body->getActivationState() == ISLAND_SLEEPING;
      if (!untouched && !body->isActive()) sleepersKnown = false;  // it may have just fallen asleep
      Rigidbody* rb = b.rigidbody.get();
      if (!rb) continue;
      if (untouched) {
        rb->sleeping = true;
        continue;
      }
      btTransform t;
      b.motion->getWorldTransform(t);
      Transform& tr = rb->transform();
      // A body at rest where it was last written, whose transform nobody has
      // touched since, would be given the very same numbers again.
      const bool same = b.writtenStamp != 0 && tr.stamp() == b.writtenStamp &&
                        std::memcmp(&t, &b.written, sizeof t) == 0;
      if (!same) {
        tr.SetPosition(Gl(t.getOrigin()));
        tr.SetRotation(glm::normalize(Gl(t.getRotation())));
        b.pos = tr.position();
        b.rot = tr.rotation();
        b.written = t;
        b.writtenStamp = tr.stamp();
      }
      b.velocity = Gl(body->getLinearVelocity());
      rb->velocity = b.velocity;
      rb->sleeping = !body->isActive();
    }
  }

  // Two colliders that physics does not move (a trigger and what it lies on,
  // the doors and the floor) find the same contacts every step until one of
  // them is put somewhere else: their pair keeps the contacts found last.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    if (pair.m_algorithm) {
      Body* a = PairFilter::BodyOf(pair.m_pProxy0);
      Body* b = PairFilter::BodyOf(pair.m_pProxy1);
      if (a && b && !a->dynamic && !b->dynamic && !a->placed && !b->placed) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
  }

  // --- Triggers ------------------------------------------------------------

  static void OnTick(btDynamicsWorld* w, btScalar) {
    auto* self = static_cast<Impl*>(w->getWorldUserInfo());
    self->GatherOverlaps();
  }

  static int PartIndex(const Body& b, int index) {
    if (!b.compound || index < 0 || index >= static_cast<int>(b.parts.size())) return 0;
    return index;
  }

  void GatherOverlaps() {
    ++ticks;
    // Their order does not matter: the pairs are sorted when taken.
    for (btPersistentManifold* m : dispatcher.triggerManifolds) {
      auto* a = static_cast<Body*>(m->getBody0()->getUserPointer());
      auto* b = static_cast<Body*>(m->getBody1()->getUserPointer());
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() >= 0) continue;  // touching is not entering
        const Part& pa = a->parts[static_cast<std::size_t>(PartIndex(*a, pt.m_index0))];
        const Part& pb = b->parts[static_cast<std::size_t>(PartIndex(*b, pt.m_index1))];
        if (pa.id == pb.id) break;
        Overlap o;
        o.key = std::minmax(pa.id, pb.id);
        o.a = pa.id < pb.id ? pa.collider : pb.collider;
        o.b = pa.id < pb.id ? pb.collider : pa.collider;
        tickOverlaps.push_back(std::move(o));
        break;
      }
    }
  }

  // Pairs overlapping now that did not overlap at the end of the last step.
  std::vector<Overlap> TakeEntries() {
    std::vector<Overlap> entered;
    if (ticks == 0) return entered;  // nothing was simulated: nothing changed
    ticks = 0;
    auto byKey = [](const Overlap& x, const Overlap& y) { return x.key < y.key; };
    std::sort(tickOverlaps.begin(), tickOverlaps.end(), byKey);
    tickOverlaps.erase(std::unique(tickOverlaps.begin(), tickOverlaps.end(),
                                   [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                       tickOverlaps.end());
    std::set_difference(tickOverlaps.begin(), tickOverlaps.end(), overlaps.begin(), overlaps.end(),
                        std::back_inserter(entered), byKey);
    overlaps.swap(tickOverlaps);
    tickOverlaps.clear();
    return entered;
  }

  static void Deliver(GameObject* to, Collider* other) {
    std::vector<Weak<Component>> targets;
    targets.reserve(to->components().size());
    for (const auto& c : to->components()) targets.emplace_back(c.get());
    for (auto& w : targets)
      if (Component* c = w.get()) c->OnTriggerEnter(other);
  }

  static void Dispatch(const std::vector<Overlap>& entered) {
    for (const auto& o : entered) {
      // An earlier hook may have hidden or disabled one of the two.
      Collider* a = o.a.get();
      Collider* b = o.b.get();
      if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
      Deliver(a->gameObject(), b);
      // Hooks only defer destroys, so both are still there.
      Deliver(b->gameObject(), a);
    }
  }

  // --- Ray casts -----------------------------------------------------------

  // Brings standalone and dynamic colliders to where the game has put them
  // since the last step, so a ray cast sees this frame's scene.
  void Refresh() {
    for (auto& bp : bodies) {
      Body& b = *bp;
      if (!b.dynamic) {
        if (b.parts[0].collider) FollowTransform(b);
      } else if (Rigidbody* rb = b.rigidbody.get()) {
        FollowGame(b, *rb);
      }
    }
  }

  struct AllHits : btCollisionWorld::RayResultCallback {
    struct Hit {
      Body* body;
      int part;
      float fraction;
    };
    std::vector<Hit> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      return o && o->getUserPointer();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
      auto* b = static_cast<Body*>(r.m_collisionObject->getUserPointer());
      int part = 0;
      if (b->compound && r.m_localShapeInfo) part = PartIndex(*b, r.m_localShapeInfo->m_triangleIndex);
      hits.push_back({b, part, static_cast<float>(r.m_hitFraction)});
      return m_closestHitFraction;  // keep the whole ray: every hit counts
    }
  };
};

BulletPhysics::BulletPhysics() : impl_(std::make_unique<Impl>()) {}
BulletPhysics::~BulletPhysics() = default;

std::size_t BulletPhysics::objectCount() const {
  return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

void BulletPhysics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = impl_->ignore;
  auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (ignore) {
    m[ua] |= 1u << b;
    m[ub] |= 1u << a;
  } else {
    m[ua] &= ~(1u << b);
    m[ub] &= ~(1u << a);
  }
  impl_->refilter = true;
}

bool BulletPhysics::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->Ignored(a, b);
}

void BulletPhysics::Step(Scene& scene, float dt) {
  Impl& w = *impl_;
  w.Mirror(scene);
  if (dt > 0 && w.world.stepSimulation(dt, kMaxSubSteps, kFixedStep) > 0)
    for (auto& b : w.bodies) b->placed = false;
  w.WriteBack();
  Impl::Dispatch(w.TakeEntries());
}

void BulletPhysics::Reset() { impl_->Clear(); }

std::vector<RaycastHit> BulletPhysics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  float len = glm::length(ray.direction);
  if (!(len > 0) || !(maxDistance > 0)) return out;
  float dist = std::isfinite(maxDistance) ? std::min(maxDistance, kMaxRayLength) : kMaxRayLength;
  glm::vec3 dir = ray.direction / len;
  Impl& w = *impl_;
  w.Refresh();
  btVector3 from = Bt(ray.origin), to = Bt(ray.origin + dir * dist);
  Impl::AllHits cb;
  w.world.rayTest(from, to, cb);
  for (const auto& h : cb.hits) {
    Collider* c = h.body->parts[static_cast<std::size_t>(h.part)].collider.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    int layer = ClampLayer(c->gameObject()->layer);
    if (!((static_cast<std::uint32_t>(layerMask) >> layer) & 1u)) continue;
    RaycastHit r;
    r.collider = c;
    r.gameObject = c->gameObject();
    r.distance = h.fraction * dist;
    r.point = ray.origin + dir * r.distance;
    out.push_back(r);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

}  // namespace busker
