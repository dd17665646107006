#include "platform/Scene.h"

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Weak.h"
#include "support/EngineFixture.h"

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
