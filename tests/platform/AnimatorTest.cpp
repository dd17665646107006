#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

class AnimatorTest : public test::EngineFixture {
 protected:
  // A controller whose states write "<tag>:<state>" when they pose.
  std::shared_ptr<AnimatorController> Controller(const std::string& tag) {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name : {"a", "b"}) {
      AnimatorState s;
      s.length = 0.05f;
      s.apply = [this, tag, name](GameObject&, float, float) { posed.push_back(tag + ":" + name); };
      (*c)[name] = s;
    }
    (*c)["a"].next = "b";
    return c;
  }
  std::vector<std::string> posed;
};

// The state an animator poses with is found once and kept; whichever way the
// state or the controller changes, the next pose comes from the new one.
TEST_F(AnimatorTest, PosesWithTheStateAndControllerOfTheMoment) {
  auto* a = scene().CreateObject("body")->AddComponent<Animator>();
  a->controller = Controller("first");
  a->Play("a");
  Frames(1);
  EXPECT_EQ(posed.back(), "first:a");
  Frames(3);  // past the end of "a"
  EXPECT_EQ(posed.back(), "first:b") << "went on to its next state";
  a->controller = Controller("second");
  Frames(1);
  EXPECT_EQ(posed.back(), "second:b") << "another controller";
  a->Play("a");
  EXPECT_EQ(posed.back(), "second:a") << "played again";
  a->controller.reset();
  posed.clear();
  Frames(1);
  EXPECT_TRUE(posed.empty()) << "no controller, nothing to pose with";
}

}  // namespace
}  // namespace busker
