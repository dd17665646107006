#include "backends/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WindowScene.h"
#include "platform/Context.h"

namespace busker::test {
namespace {

// Event translation, one pump at a time, in a 200×400 window.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    ctx.log.SetQuiet(true);
    SdlWindow::Options o;
    o.width = 200;
    o.height = 400;
    ASSERT_TRUE(window.Open(o));
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    size = window.drawableSize();
  }
  SdlWindow::Events Pump() {
    ctx.input.EndFrame();
    return window.Pump(ctx);
  }
  void Mouse(Uint32 type, int x, int y, bool fromTouch = false) {
    PushMouse(type, window.id(), x, y, fromTouch);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) { PushFinger(type, window.id(), id, x, y); }

  TestEventsOnly filter;
  Context ctx;
  SdlWindow window;
  glm::ivec2 size{0};
};

TEST_F(SdlWindowTest, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
  Pump();
  EXPECT_TRUE(ctx.input.rawDown());
  glm::vec2 k = glm::vec2(size) / glm::vec2(window.windowSize());
  EXPECT_EQ(ctx.input.pointerPosition(), glm::vec2(50 * k.x, size.y - 100 * k.y));
  EXPECT_EQ(ctx.screen.size, glm::vec2(size));
}

TEST_F(SdlWindowTest, TouchDrivesThePointerAndItsMouseTwinIsIgnored) {
  Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f);
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, true);
  Mouse(SDL_MOUSEMOTION, 5, 5, true);
  Pump();
  EXPECT_TRUE(ctx.input.rawDown());
  EXPECT_EQ(ctx.input.pointerPosition(), glm::vec2(0.25f * size.x, 0.25f * size.y));
  Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 0, 0, true);
  Pump();
  EXPECT_TRUE(ctx.input.rawUp());
  EXPECT_FALSE(ctx.input.rawDown());
  EXPECT_EQ(ctx.input.pointerPosition(), glm::vec2(0.5f * size.x, 0.5f * size.y));
  EXPECT_EQ(ctx.input.touchCount(), 0);
}

TEST_F(SdlWindowTest, TwoFingersArePinchTouchesWithDeltas) {
  Finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f);
  Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f);
  Pump();
  ASSERT_EQ(ctx.input.touchCount(), 2);
  Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f);
  Finger(SDL_FINGERMOTION, 2, 0.7f, 0.4f);
  Pump();
  ASSERT_EQ(ctx.input.touchCount(), 2);
  const auto& t = ctx.input.touches();
  EXPECT_EQ(t[0].id, 1);
  EXPECT_NEAR(t[0].delta.x, -0.1f * size.x, 0.01f);
  EXPECT_NEAR(t[0].delta.y, 0, 0.01f);
  EXPECT_NEAR(t[1].delta.x, 0.1f * size.x, 0.01f);
  EXPECT_NEAR(t[1].delta.y, 0.1f * size.y, 0.01f);  // up the screen
  // A pump without motion keeps both fingers still.
  Pump();
  ASSERT_EQ(ctx.input.touchCount(), 2);
  EXPECT_EQ(ctx.input.touches()[1].delta, glm::vec2(0));
  // The second finger does not take over the pointer.
  EXPECT_NEAR(ctx.input.pointerPosition().x, 0.3f * size.x, 0.01f);
}

TEST_F(SdlWindowTest, WheelScrolls) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = window.id();
  e.wheel.y = 2;
  e.wheel.preciseY = 2;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  e.wheel.preciseY = 0.5f;
  SDL_PushEvent(&e);
  Pump();
  EXPECT_FLOAT_EQ(ctx.input.scroll(), 1.5f);
}

// Two clicks that reach one pump are two presses over two frames.
TEST_F(SdlWindowTest, SecondPressInOnePumpWaitsForTheNextFrame) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  Mouse(SDL_MOUSEBUTTONUP, 30, 30);
  Pump();
  EXPECT_TRUE(ctx.input.rawDown());
  EXPECT_TRUE(ctx.input.rawUp());
  EXPECT_EQ(ctx.input.downPosition().x, 10.0f * size.x / window.windowSize().x);
  Pump();
  EXPECT_TRUE(ctx.input.rawDown());
  EXPECT_TRUE(ctx.input.rawUp());
  EXPECT_EQ(ctx.input.downPosition().x, 30.0f * size.x / window.windowSize().x);
  Pump();
  EXPECT_FALSE(ctx.input.rawDown());
}

TEST_F(SdlWindowTest, PauseFollowsFocusAndMinimise) {
  struct Step {
    Uint8 event;
    bool changed, paused;
  };
  const Step steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true, true},  {SDL_WINDOWEVENT_MINIMIZED, false, true},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, true}, {SDL_WINDOWEVENT_RESTORED, true, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, false},
  };
  for (const auto& s : steps) {
    PushWindowEvent(s.event, window.id());
    auto ev = Pump();
    EXPECT_EQ(ev.pauseChanged, s.changed) << int(s.event);
    EXPECT_EQ(ev.paused, s.paused) << int(s.event);
  }
}

// The phone's life cycle, one pump at a time: what each step asks of the loop.
TEST_F(SdlWindowTest, AppEventsPauseSaveResumeAndQuit) {
  struct Step {
    Uint32 event;
    bool changed, paused, saveNow, lowMemory, quit;
  };
  const Step steps[] = {
      {SDL_APP_WILLENTERBACKGROUND, true, true, true, false, false},
      {SDL_APP_DIDENTERBACKGROUND, false, true, true, false, false},
      {SDL_APP_LOWMEMORY, false, true, false, true, false},
      {SDL_APP_WILLENTERFOREGROUND, false, true, false, false, false},
      {SDL_APP_DIDENTERFOREGROUND, true, false, false, false, false},
      {SDL_APP_TERMINATING, false, false, true, false, true},
  };
  for (const auto& s : steps) {
    PushApp(s.event);
    auto ev = Pump();
    EXPECT_EQ(ev.pauseChanged, s.changed) << s.event;
    EXPECT_EQ(ev.paused, s.paused) << s.event;
    EXPECT_EQ(window.hiddenFromView(), s.paused) << s.event;
    EXPECT_EQ(ev.saveNow, s.saveNow) << s.event;
    EXPECT_EQ(ev.lowMemory, s.lowMemory) << s.event;
    EXPECT_EQ(ev.quit, s.quit) << s.event;
  }
}

// A phone's SDL waits inside its next event pump once the app is in the
// background, so the way there is acted on in the pump that pulls it, though
// a press before it waits for the next frame.
TEST_F(SdlWindowTest, GoingToTheBackgroundIsNotHeldBackBehindAPress) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  PushApp(SDL_APP_WILLENTERBACKGROUND);
  auto ev = Pump();
  EXPECT_TRUE(ev.saveNow);
  EXPECT_TRUE(ev.pauseChanged && ev.paused);
  EXPECT_EQ(ctx.input.downPosition().x, 10.0f * size.x / window.windowSize().x);
  Pump();
  EXPECT_EQ(ctx.input.downPosition().x, 30.0f * size.x / window.windowSize().x) << "the held-back press comes a frame later";
}

// The display check leaves SDL's video up for the window it checked for,
// and that window starts it no second time: when the window goes, so does
// the video.
TEST(SdlWindowDisplayTest, TheCheckedDisplayServesTheWindowAndGoesWithIt) {
  BUSKER_NEEDS_DISPLAY();
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  {
    SdlWindow window;
    std::string why;
    ASSERT_TRUE(window.ReachDisplay(why)) << why;
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SdlWindow::Options o;
    o.width = o.height = 16;
    o.hidden = true;
    ASSERT_TRUE(window.Open(o));
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video is still held";
}

// SDL starts in the C locale, but the player's own setting is what the game
// (and a browser it opens for a link) lives with afterwards, set or not.
class SdlWindowLocaleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SdlWindowLocaleTest, ThePlayersLocaleSettingStandsOnceTheVideoIsUp) {
  BUSKER_NEEDS_DISPLAY();
  const std::string had = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
  const bool wasSet = std::getenv("LC_ALL") != nullptr;
  const std::string asked = GetParam();
  if (asked.empty())
    unsetenv("LC_ALL");
  else
    setenv("LC_ALL", asked.c_str(), 1);
  {
    SdlWindow window;
    std::string why;
    ASSERT_TRUE(window.ReachDisplay(why)) << why;
    const char* now = std::getenv("LC_ALL");
    if (asked.empty())
      EXPECT_EQ(now, nullptr);
    else
      EXPECT_STREQ(now, asked.c_str());
  }
  if (wasSet)
    setenv("LC_ALL", had.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

INSTANTIATE_TEST_SUITE_P(, SdlWindowLocaleTest, ::testing::Values("", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(*info.param ? "Set" : "Unset"); });

}  // namespace
}  // namespace busker::test
