#include "platform/Scene.h"

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Weak.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace busker {
namespace {

struct Hooks : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Say(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void Awake() override { Say("awake"); }
  void OnEnable() override { Say("enable"); }
  void OnDisable() override { Say("disable"); }
  void Start() override { Say("start"); }
  void OnDestroy() override { Say("destroy"); }
};

// Reads a reference in Awake: proves builders finish before anything wakes.
struct NeedsRef : Component {
  Weak<GameObject> target;
  bool sawTarget = false;
  void Awake() override { sawTarget = static_cast<bool>(target); }
};

class SceneTest : public test::EngineFixture {};

// Logs Start and Update; `Quiet` has neither an Update nor a LateUpdate.
struct Ticks : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Start() override { log->push_back(tag + ":start"); }
  void Update() override { log->push_back(tag + ":update"); }
  void LateUpdate() override { log->push_back(tag + ":late"); }
};
struct Quiet : Component {};
struct LoudTicks : Ticks {};

TEST_F(SceneTest, WeakHandleEmptiesAfterTheDestroyLandsAtEndOfFrame) {
  GameObject* g = scene().CreateObject("coin");
  Weak<GameObject> w(g);
  Weak<Hooks> wc(g->AddComponent<Hooks>());
  scene().Destroy(g);
  EXPECT_TRUE(w);  // still there for the rest of this frame
  Frames(1);
  EXPECT_FALSE(w);
  EXPECT_FALSE(wc);
  EXPECT_EQ(w.get(), nullptr);
}

// A kept FindComponents answer stays right while the revision stands: every
// way a component joins or leaves the scene changes it, hiding one does not.
TEST_F(SceneTest, ComponentsRevisionChangesWhenTheSetOfComponentsDoes) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b", a);
  std::uint64_t r = scene().componentsRevision();
  auto changed = [&] {
    const std::uint64_t now = scene().componentsRevision();
    const bool c = now != r;
    r = now;
    return c;
  };
  Hooks* h = a->AddComponent<Hooks>();
  b->AddComponent<Hooks>();
  EXPECT_TRUE(changed()) << "added";
  a->SetActive(false);
  h->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(changed()) << "hidden and disabled";
  scene().Destroy(h);
  EXPECT_FALSE(changed()) << "the destroy lands at the end of the frame";
  Frames(1);
  EXPECT_TRUE(changed()) << "component destroyed";
  scene().Destroy(a);
  Frames(1);
  EXPECT_TRUE(changed()) << "object destroyed with its child";
}

// The revision of one kind moves when one of that kind (or of a subclass)
// comes or goes, and stands while only others do.
struct Counted : Component {};
struct CountedToo : Counted {};
TEST_F(SceneTest, ARevisionOfOneKindIgnoresTheOthers) {
  std::uint64_t r = scene().componentsRevision<Counted>();
  auto changed = [&] {
    const std::uint64_t now = scene().componentsRevision<Counted>();
    const bool c = now != r;
    r = now;
    return c;
  };
  GameObject* g = scene().CreateObject("g");
  g->AddComponent<Quiet>();
  EXPECT_FALSE(changed()) << "another kind added";
  g->AddComponent<CountedToo>();
  EXPECT_TRUE(changed()) << "a subclass added";
  GameObject* other = scene().CreateObject("other");
  Quiet* q = other->AddComponent<Quiet>();
  scene().Destroy(q);
  Frames(1);
  EXPECT_FALSE(changed()) << "another kind destroyed";
  scene().Destroy(g);
  Frames(1);
  EXPECT_TRUE(changed()) << "destroyed with its object";
}

// Components that cannot run are stepped over without being looked at; each
// way one becomes able to run again must bring it back into the passes, and
// each way it stops must take it out.
struct Comeback {
  const char* what;
  std::function<void(GameObject* top, GameObject* shown, GameObject* self, Ticks* t)> block, unblock;
};
class PassesComeback : public SceneTest, public ::testing::WithParamInterface<Comeback> {};

TEST_P(PassesComeback, AComponentThatCanRunAgainIsRunAgain) {
  const Comeback& k = GetParam();
  std::vector<std::string> log;
  GameObject* top = scene().CreateObject("top");
  GameObject* shown = scene().CreateObject("shown");
  GameObject* self = scene().CreateObject("self", top);
  auto* t = self->AddComponent<Ticks>();
  t->log = &log;
  t->tag = "t";
  k.block(top, shown, self, t);
  Frames(2);
  EXPECT_TRUE(log.empty()) << k.what << ": ran while it could not";
  k.unblock(top, shown, self, t);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"t:start", "t:update", "t:late"})) << k.what;
  log.clear();
  k.block(top, shown, self, t);
  Frames(1);
  EXPECT_TRUE(log.empty()) << k.what << ": still ran once it could not";
  k.unblock(top, shown, self, t);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"t:update", "t:late"})) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PassesComeback,
    ::testing::Values(
        Comeback{"parent hidden, then shown", [](auto* top, auto*, auto*, auto*) { top->SetActive(false); },
                 [](auto* top, auto*, auto*, auto*) { top->SetActive(true); }},
        Comeback{"moved under a hidden parent, then under a shown one",
                 [](auto* top, auto*, auto* self, auto*) {
                   top->SetActive(false);
                   self->SetParent(top);
                 },
                 [](auto*, auto* shown, auto* self, auto*) { self->SetParent(shown); }},
        Comeback{"disabled, then enabled", [](auto*, auto*, auto*, auto* t) { t->SetEnabled(false); },
                 [](auto*, auto*, auto*, auto* t) { t->SetEnabled(true); }},
        Comeback{"itself hidden, then shown", [](auto*, auto*, auto* self, auto*) { self->SetActive(false); },
                 [](auto*, auto*, auto* self, auto*) { self->SetActive(true); }}),
    ::busker::test::CaseName{});

// Shown by an earlier component's Update, a later one that has started runs
// in that same pass, as it would had it never been stepped over.
struct Shows : Component {
  Weak<GameObject> target;
  void Update() override {
    if (GameObject* g = target.get()) g->SetActive(true);
  }
};
TEST_F(SceneTest, OneShownDuringAPassRunsInItWhenItComesLater) {
  std::vector<std::string> log;
  auto* shows = scene().CreateObject("shows")->AddComponent<Shows>();
  GameObject* later = scene().CreateObject("later");
  auto* t = later->AddComponent<Ticks>();
  t->log = &log;
  t->tag = "later";
  Frames(1);
  later->SetActive(false);
  log.clear();
  shows->target = later;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"later:update", "later:late"}));
}

TEST_F(SceneTest, HooksRunInOrderWithActivation) {
  std::vector<std::string> log;
  GameObject* g = scene().CreateObject("a");
  g->SetActive(false);
  auto* h = g->AddComponent<Hooks>();
  h->log = &log;
  h->tag = "a";
  EXPECT_TRUE(log.empty());  // asleep while hidden
  g->SetActive(true);
  Frames(1);
  g->SetActive(false);
  scene().Destroy(g);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:disable", "a:destroy"}));
}

// The passes visit only components with work, yet in creation order, also
// for one shown later, one made during a frame and one that left.
TEST_F(SceneTest, FramePassesKeepCreationOrderAsComponentsComeAndGo) {
  std::vector<std::string> log;
  auto make = [&](const char* tag, GameObject* g) {
    auto* t = g->AddComponent<Ticks>();
    t->log = &log;
    t->tag = tag;
    return t;
  };
  GameObject* hidden = scene().CreateObject("hidden");
  hidden->SetActive(false);
  make("a", scene().CreateObject("a"));
  scene().CreateObject("q")->AddComponent<Quiet>();
  make("h", hidden);
  Ticks* c = make("c", scene().CreateObject("c"));
  Frames(2);
  log.clear();
  hidden->SetActive(true);
  scene().Destroy(c->gameObject());
  Frames(1);
  make("d", scene().CreateObject("d"));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"h:start", "a:update", "h:update", "c:update", "a:late", "h:late",
                                           "c:late", "d:start", "a:update", "h:update", "d:update", "a:late",
                                           "h:late", "d:late"}));
}

// One made after the frame's starts ran (here by another's Start) waits for
// its own Start, in the next frame, before its first Update.
struct MakesOneInStart : Component {
  std::vector<std::string>* log = nullptr;
  void Start() override {
    auto* t = gameObject()->AddComponent<Ticks>();
    t->log = log;
    t->tag = "new";
  }
};
TEST_F(SceneTest, AComponentMadeMidFrameStartsBeforeItsFirstUpdate) {
  std::vector<std::string> log;
  scene().CreateObject("maker")->AddComponent<MakesOneInStart>()->log = &log;
  Frames(1);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"new:start", "new:update", "new:late"}));
}

// The active flag is kept, not worked out: every way the tree changes must
// reach the deepest child and its hooks.
TEST_F(SceneTest, ActiveFlagFollowsShowHideAndReparenting) {
  std::vector<std::string> log;
  GameObject* top = scene().CreateObject("top");
  GameObject* mid = scene().CreateObject("mid", top);
  GameObject* leaf = scene().CreateObject("leaf", mid);
  auto* h = leaf->AddComponent<Hooks>();
  h->log = &log;
  h->tag = "leaf";
  GameObject* other = scene().CreateObject("other");
  top->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  mid->SetParent(other);
  EXPECT_TRUE(leaf->activeInHierarchy()) << "moved out from under the hidden top";
  mid->SetActive(false);
  mid->SetParent(top);
  mid->SetActive(true);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "shown, but under the hidden top";
  top->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:disable", "leaf:enable", "leaf:disable", "leaf:enable"}));
  h->log = nullptr;  // the log goes before the scene
}

// Lookups by type answer for the type asked and its subclasses only, however
// often the same question comes.
TEST_F(SceneTest, LookupsByTypeFindSubclassesAndNothingElse) {
  GameObject* g = scene().CreateObject("g");
  g->AddComponent<Quiet>();
  auto* loud = g->AddComponent<LoudTicks>();
  auto* plain = scene().CreateObject("p")->AddComponent<Ticks>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(g->GetComponent<Ticks>(), loud);
    EXPECT_EQ(g->GetComponent<LoudTicks>(), loud);
    EXPECT_EQ(plain->gameObject()->GetComponent<LoudTicks>(), nullptr);
    EXPECT_EQ(plain->gameObject()->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(scene().FindComponents<Ticks>(), (std::vector<Ticks*>{loud, plain}));
    EXPECT_EQ(scene().FindComponents<LoudTicks>(), (std::vector<LoudTicks*>{loud}));
  }
}

TEST_F(SceneTest, ChildrenByIndexAndHiddenParentHidesChildren) {
  GameObject* p = scene().CreateObject("panel");
  GameObject* c0 = scene().CreateObject("label", p);
  GameObject* c1 = scene().CreateObject("button", p);
  EXPECT_EQ(p->GetChild(0), c0);
  EXPECT_EQ(p->GetChild(1), c1);
  EXPECT_EQ(p->GetChild(2), nullptr);
  p->SetActive(false);
  EXPECT_TRUE(c1->activeSelf());
  EXPECT_FALSE(c1->activeInHierarchy());
}

TEST_F(SceneTest, ReloadRebuildsTheSceneAndKeepsKeptObjects) {
  int builds = 0;
  scene().RegisterScene(0, [&](Scene& s) {
    ++builds;
    GameObject* target = s.CreateObject("target");
    auto* n = s.CreateObject("reader")->AddComponent<NeedsRef>();
    n->target = target;
  });
  scene().LoadSceneNow(0);
  EXPECT_TRUE(scene().FindComponent<NeedsRef>()->sawTarget);
  GameObject* music = scene().CreateObject("music");
  scene().DontDestroyOnLoad(music);
  Weak<GameObject> keep(music);
  Weak<GameObject> old(scene().Find("target"));

  scene().LoadScene(0);
  EXPECT_EQ(builds, 1);  // not before the end of the frame
  Frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(old);
  EXPECT_NE(scene().Find("target"), nullptr);
  EXPECT_EQ(scene().FindComponents<NeedsRef>().size(), 1u);
}

TEST_F(SceneTest, DelayedDestroyWaitsGameTime) {
  GameObject* g = scene().CreateObject("sound");
  Weak<GameObject> w(g);
  scene().Destroy(g, 0.5f);
  Frames(20);
  EXPECT_TRUE(w);
  Frames(15);
  EXPECT_FALSE(w);
}

}  // namespace
}  // namespace busker
