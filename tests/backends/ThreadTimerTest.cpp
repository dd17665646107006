#include "backends/desktop/ThreadTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace busker {
namespace {

// The timer fires on its own thread; what it hands over runs only where the
// queue is drained.
TEST(ThreadTimer, FiresOffTheCallingThreadAndHandsWorkToTheQueue) {
  MainThreadQueue queue;
  std::promise<std::thread::id> fired;
  const auto self = std::this_thread::get_id();
  std::thread::id ranOn;
  {
    ThreadTimer timer;
    timer.After(1, [&] {
      queue.Post([&] { ranOn = std::this_thread::get_id(); });
      fired.set_value(std::this_thread::get_id());
    });
    auto f = fired.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(f.get(), self);
  }
  EXPECT_FALSE(queue.empty());
  EXPECT_EQ(ranOn, std::thread::id());
  queue.Drain();
  EXPECT_EQ(ranOn, self);
}

TEST(ThreadTimer, ATimerStillPendingAtTheEndNeverFires) {
  bool fired = false;
  {
    ThreadTimer timer;
    timer.After(60 * 60 * 1000, [&] { fired = true; });
  }
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace busker
