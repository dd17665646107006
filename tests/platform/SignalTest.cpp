#include "platform/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

// A scene component that listens to an outside signal (as of the ad SDK,
// which outlives scene loads) the way components do: the connection is a
// member, so it goes with the component.
struct Listener : Component {
  Listener(Signal<int>& s, std::vector<std::string>& h, std::string n) : signal(s), heard(h), name(std::move(n)) {}
  Signal<int>& signal;
  std::vector<std::string>& heard;
  std::string name;
  Connection tie;
  void Awake() override {
    tie = signal.Add(this, [this](int v) { heard.push_back(name + std::to_string(v)); });
  }
};

class SignalTest : public test::EngineFixture {
 protected:
  Listener* AddListener(const std::string& name, GameObject* on = nullptr) {
    if (!on) on = scene().CreateObject(name);
    return on->AddComponent<Listener>(signal, heard, name);
  }

  Signal<int> signal;
  std::vector<std::string> heard;
};

TEST_F(SignalTest, HandlersRunInOrderWhileTheirConnectionLives) {
  auto a = signal.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
  Connection b = signal.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
  signal.Raise(1);
  {
    Connection moved = std::move(b);  // handing it on keeps the handler
    signal.Raise(2);
  }
  signal.Raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "a3"}));
  EXPECT_FALSE(b.connected());
  EXPECT_EQ(signal.size(), 1u);
  a.Disconnect();
  EXPECT_TRUE(signal.empty());
}

TEST_F(SignalTest, ADroppedConnectionIsSilentInTheRaiseThatDropsIt) {
  // The first handler deletes the holder of the second one's connection, as
  // a closed dialog drops its listener: the second must not run later in the
  // same raise.
  struct Holder {
    Connection tie;
  };
  auto holder = std::make_unique<Holder>();
  auto first = signal.Add([&](int) { holder.reset(); });
  holder->tie = signal.Add([&](int v) { heard.push_back("dropped" + std::to_string(v)); });
  signal.Raise(1);
  signal.Raise(2);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(signal.size(), 1u);
}

TEST_F(SignalTest, AHandlerAddedDuringARaiseRunsFromTheNextOne) {
  std::vector<Connection> later;
  auto adder = signal.Add([&](int v) {
    if (later.empty()) later.push_back(signal.Add([&](int w) { heard.push_back("late" + std::to_string(w)); }));
    heard.push_back("adder" + std::to_string(v));
  });
  signal.Raise(1);
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"adder1", "adder2", "late2"}));
}

TEST_F(SignalTest, AComponentDestroyedMidRaiseIsSilentAtOnce) {
  // Destroying the object lands at the end of the frame, yet its component's
  // handler must already be quiet for the rest of this raise.
  Weak<Listener> gone;
  auto killer = signal.Add([&](int) {
    if (gone) scene().Destroy(gone->gameObject());
  });
  gone = AddListener("doomed");
  AddListener("alive");
  signal.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"alive1"}));
  Frames(1);
  EXPECT_FALSE(gone);
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"alive1", "alive2"}));
}

TEST_F(SignalTest, DestroyingOnlyTheComponentSilencesItToo) {
  Listener* l = AddListener("comp");
  scene().Destroy(l);
  signal.Raise(1);
  Frames(1);
  signal.Raise(2);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SignalTest, AfterASceneReloadOnlyTheNewComponentsHear) {
  scene().RegisterScene(0, [&](Scene& s) { AddListener("street", s.CreateObject("street")); });
  scene().LoadSceneNow(0);
  signal.Raise(1);
  scene().LoadScene(0);
  Frames(1);
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"street1", "street2"}));
  EXPECT_EQ(signal.size(), 1u);
}

TEST_F(SignalTest, TheSignalMayGoBeforeItsConnections) {
  Connection tie;
  {
    Signal<int> shortLived;
    tie = shortLived.Add([](int) {});
    EXPECT_TRUE(tie.connected());
  }
  EXPECT_FALSE(tie.connected());
  tie.Disconnect();  // nothing left to take off, and no harm done
}

}  // namespace
}  // namespace busker
