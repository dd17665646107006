/*
 * Checks when timed routines run, wait and end. The routines live on a recording component that
 * writes each step to a log, so a test starts one, steps a number of frames and reads the log for
 * what ran and in what order. A routine runs up to its first wait inside StartRoutine, and is then
 * resumed by the frame after the Update calls. The counts of frames assume sixty to the second,
 * with a frame or so of slack around each deadline.
 */
#include "platform/TimedRoutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

struct Recorder : Component {
  std::vector<std::string> log;
  int updates = 0;
  void Update() override { log.push_back("update"); }

  TimedRoutine Steps() {
    log.push_back("first");
    co_await WaitFrame{};
    log.push_back("second");
    co_await WaitFrame{};
    log.push_back("third");
  }
  TimedRoutine GameWait(float s) {
    co_await WaitSeconds{s};
    log.push_back("game");
  }
  TimedRoutine RealWait(float s) {
    co_await WaitRealSeconds{s};
    log.push_back("real");
  }
  bool flag = false;
  TimedRoutine Until() {
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("until");
    co_await WaitWhile{[this] { return flag; }};
    log.push_back("while");
  }
  TimedRoutine Child() {
    co_await WaitSeconds{0.5f};
    log.push_back("child done");
  }
  TimedRoutine Parent() {
    log.push_back("parent start");
    // StartRoutine runs the child up to its first wait, and awaiting what it returns holds the
    // parent until the child has ended.
    co_await StartRoutine(Child());
    log.push_back("parent done");
  }
  // The routine keeps a reference to ticks across its waits, so the caller's int must outlive it.
  // It counts once inside StartRoutine and once per frame after that: n frames give n + 1.
  TimedRoutine Forever(int& ticks) {
    for (;;) {
      ++ticks;
      co_await WaitFrame{};
    }
  }
  TimedRoutine Throws() {
    // Waiting first makes the error come out while a frame resumes the routine, not inside
    // StartRoutine.
    co_await WaitFrame{};
    throw std::runtime_error("boom");
  }
};

class TimedRoutineTest : public test::EngineFixture {
 protected:
  Recorder* MakeRecorder() { return scene().CreateObject("r")->AddComponent<Recorder>(); }
};

TEST_F(TimedRoutineTest, FirstStepRunsInsideStartAndOneStepPerFrameAfterUpdates) {
  Recorder* r = MakeRecorder();
  r->StartRoutine(r->Steps());
  ASSERT_EQ(r->log, (std::vector<std::string>{"first"}));
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"first", "update", "second"}));
  Frames(1);
  EXPECT_EQ(r->log.back(), "third");
}

TEST_F(TimedRoutineTest, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
  Recorder* r = MakeRecorder();
  r->StartRoutine(r->GameWait(1.0f));
  r->StartRoutine(r->RealWait(1.0f));
  ctx.time.timeScale = 0;
  // Two real seconds pass while game time gains nothing, so only the real wait can end.
  Frames(120);
  EXPECT_EQ(r->log.end(), std::find(r->log.begin(), r->log.end(), "game"));
  EXPECT_NE(r->log.end(), std::find(r->log.begin(), r->log.end(), "real"));
  ctx.time.timeScale = 1;
  // Only now does the game wait begin to use up its second: 59 frames fall just short of it and
  // two more go past.
  Frames(59);
  EXPECT_EQ(r->log.end(), std::find(r->log.begin(), r->log.end(), "game"));
  Frames(2);
  EXPECT_NE(r->log.end(), std::find(r->log.begin(), r->log.end(), "game"));
}

// A real wait counts from the real clock's now, however far the game clock
// has fallen behind it (here two seconds of an ad).
TEST_F(TimedRoutineTest, ARealWaitCountsFromTheRealClock) {
  Recorder* r = MakeRecorder();
  ctx.time.timeScale = 0;
  Frames(120);
  ctx.time.timeScale = 1;
  // If the wait took its start from the lagging game clock, it would already look two seconds old
  // and end at once.
  r->StartRoutine(r->RealWait(1.0f));
  auto done = [&] { return std::find(r->log.begin(), r->log.end(), "real") != r->log.end(); };
  Frames(59);
  EXPECT_FALSE(done());
  Frames(2);
  EXPECT_TRUE(done());
}

TEST_F(TimedRoutineTest, UntilAndWhileFollowTheCondition) {
  Recorder* r = MakeRecorder();
  r->StartRoutine(r->Until());
  Frames(5);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "until"), 0);
  r->flag = true;
  Frames(1);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "until"), 1);
  // The routine went straight on to WaitWhile when the flag rose, and must stay there for as long
  // as the flag holds.
  Frames(5);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "while"), 0);
  r->flag = false;
  Frames(1);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "while"), 1);
}

TEST_F(TimedRoutineTest, ParentWaitsForTheRoutineItStarted) {
  Recorder* r = MakeRecorder();
  r->StartRoutine(r->Parent());
  // 25 frames are about 0.42 seconds, less than the child's 0.5; the next 20 bring the total to
  // 0.75.
  Frames(25);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "parent done"), 0);
  Frames(20);
  auto child = std::find(r->log.begin(), r->log.end(), "child done");
  auto parent = std::find(r->log.begin(), r->log.end(), "parent done");
  ASSERT_NE(child, r->log.end());
  ASSERT_NE(parent, r->log.end());
  // Both iterators point into the same log, so the smaller one was written earlier.
  EXPECT_LT(child, parent);
}

TEST_F(TimedRoutineTest, StopByHandleAndEndWithComponent) {
  Recorder* r = MakeRecorder();
  int a = 0, b = 0;
  RoutineHandle ha = r->StartRoutine(r->Forever(a));
  r->StartRoutine(r->Forever(b));
  Frames(3);
  // One tick inside StartRoutine and one for each of the three frames. After the stop a stays at 4
  // while b goes on to 7.
  EXPECT_EQ(a, 4);
  r->StopRoutine(ha);
  EXPECT_FALSE(ha.running());
  Frames(3);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 7);
  scene().Destroy(r->gameObject());
  Frames(1);  // the destroy lands at the end of this frame
  // The routine may still tick in the frame that carries the destroy, so the count to compare with
  // is read after it.
  int seen = b;
  Frames(3);
  EXPECT_EQ(b, seen);
  EXPECT_EQ(scene().routines().count(), 0u);
}

TEST_F(TimedRoutineTest, AnErrorEndsOnlyThatRoutine) {
  Recorder* r = MakeRecorder();
  int ticks = 0;
  RoutineHandle bad = r->StartRoutine(r->Throws());
  r->StartRoutine(r->Forever(ticks));
  // The first of these frames ends the throwing routine; the other must still get its 1 + 3 ticks.
  Frames(3);
  EXPECT_FALSE(bad.running());
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(ctx.log.Contains("boom"));
}

}  // namespace
}  // namespace busker
