#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Engine.h"

namespace busker {
namespace {

class Flag : public PendingRequest {
 public:
  bool isDone() const override { return done; }
  bool done = false;
};

// A wait written in place must hold what it owns exactly once: a request
// released one time too many would be gone when the routine reads it.
class Waiter : public Component {
 public:
  TimedRoutine OnRequest(std::shared_ptr<Flag> flag) {
    co_await WaitRequest{flag};
    countAfter = flag.use_count();
  }
  TimedRoutine OnCondition(int* ticks) {
    std::array<int, 64> big{};  // too large for std::function's own storage
    big[0] = 1;
    co_await WaitUntil{[big, ticks] { return ++*ticks >= 3 && big[0] == 1; }};
    conditionMet = true;
  }
  long countAfter = 0;
  bool conditionMet = false;
};

TEST(RoutineWaitOwnership, WaitsInPlaceKeepTheirTargetsAlive) {
  Context ctx;
  ContextScope scope(ctx);
  Engine engine(ctx);
  auto* w = ctx.scene->CreateObject("w")->AddComponent<Waiter>();
  auto flag = std::make_shared<Flag>();
  std::weak_ptr<Flag> watch = flag;
  w->StartRoutine(w->OnRequest(flag));
  int ticks = 0;
  w->StartRoutine(w->OnCondition(&ticks));
  EXPECT_EQ(watch.use_count(), 3);  // the test, the routine's copy, the wait
  flag->done = true;
  for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
  EXPECT_EQ(w->countAfter, 2);  // the test and the routine's copy
  EXPECT_TRUE(w->conditionMet);
  EXPECT_EQ(watch.use_count(), 1);
}

}  // namespace
}  // namespace busker
