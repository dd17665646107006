/*
 * Lets a simulated player act on a headless game and read what it shows. Actions that take effect
 * run frames through Frames, which moves the game, the manual clock, the ad timer and the seat's
 * own clock together; the queries run none. Code that reaches into the game opens a ContextScope
 * first, and the actions close theirs before running further frames. Objects and the controller
 * are cached as weak references, which empty when a scene goes and are then looked up again.
 */
#include "app/HostSeat.h"

#include <algorithm>
#include <cmath>

#include "app/EventCommands.h"
#include "app/GameHost.h"
#include "backends/desktop/SimulatedAdMediation.h"
#include "backends/headless/ManualClock.h"
#include "backends/headless/ManualTimer.h"
#include "core/GameController.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/Label.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker {

namespace {
// The longest an ad may take before the seat gives up on it: a stuck ad
// would otherwise hold the run for ever.
constexpr double kLongestAd = 600;
}  // namespace

// The runner writes into sink_, so sink_ must stay declared before runner_ in the class.
HostSeat::HostSeat(GameHost& host, double step) : host_(host), step_(step), runner_(host, sink_, sink_) {}

// Stops early if a frame ends the game, and clock_ counts only the frames run. A clock or timer
// that is not the manual kind is left alone.
void HostSeat::Frames(long n) {
  ContextScope scope(host_.ctx());
  auto* clock = dynamic_cast<ManualClock*>(host_.services().clock.get());
  auto* timer = dynamic_cast<ManualTimer*>(host_.services().timer.get());
  for (long i = 0; i < n && host_.running(); ++i) {
    host_.Step(static_cast<float>(step_));
    if (clock) clock->Advance(step_);
    if (timer) timer->Advance(step_);
    clock_ += step_;
  }
}

GameObject* HostSeat::Find(const std::string& name) {
  Weak<GameObject>& w = found_[name];
  // Searches when the name is new or its object has gone; a name that was not found is searched
  // again on every call.
  if (!w) w = runner_.Resolve(name);
  return w.get();
}

GameController* HostSeat::Controller() {
  if (!gc_) gc_ = GameController::Main();
  return gc_.get();
}

// At least one frame runs, even for 0 seconds. At 60 steps a second, 0.5 s gives 30 frames.
void HostSeat::Wait(double seconds) { Frames(std::max(1L, std::lround(seconds / step_))); }

bool HostSeat::Press(const std::string& name) {
  bool pressed = false;
  {
    ContextScope scope(host_.ctx());
    GameObject* g = Find(name);
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    pressed = b && b->Press();
  }
  if (pressed) Frames(1);
  return pressed;
}

void HostSeat::TapAt(float x, float y) {
  Input& in = host_.ctx().input;
  // Down and up both go in before the frame, so that one frame sees the whole tap.
  in.PointerDown({x, y});
  in.PointerUp({x, y});
  Frames(1);
}

bool HostSeat::Tap(const std::string& nameOrTag) {
  glm::vec3 at;
  {
    ContextScope scope(host_.ctx());
    if (!runner_.OnScreen(nameOrTag, at)) return false;
  }
  TapAt(at.x, at.y);
  return true;
}

bool HostSeat::TapSuper() {
  glm::vec2 at;
  {
    ContextScope scope(host_.ctx());
    GameController* gc = Controller();
    if (!gc || !SuperOnScreen(host_.ctx(), *gc, at)) return false;
  }
  TapAt(at.x, at.y);
  return true;
}

bool HostSeat::Shown(const std::string& name) {
  ContextScope scope(host_.ctx());
  GameObject* g = Find(name);
  return g && g->activeInHierarchy();
}

std::string HostSeat::Text(const std::string& name) {
  ContextScope scope(host_.ctx());
  GameObject* g = Find(name);
  auto* l = g ? g->GetComponent<Label>() : nullptr;
  return l ? l->text : std::string();
}

float HostSeat::Energy() {
  ContextScope scope(host_.ctx());
  GameController* gc = Controller();
  PlayerController* pc = gc ? gc->pc.get() : nullptr;
  Indicator* ind = pc ? pc->indicator.get() : nullptr;
  return ind ? std::clamp(ind->indicatorFloat, 0.0f, 1.0f) : 0.0f;
}

bool HostSeat::AdShowing() {
  auto* sdk = dynamic_cast<SimulatedAdMediation*>(host_.services().ads.get());
  return sdk && sdk->showing();
}

void HostSeat::WatchAd() {
  auto* sdk = dynamic_cast<SimulatedAdMediation*>(host_.services().ads.get());
  if (!sdk) return;
  // At the default step this is 600 * 60 = 36000 frames. The loop also ends when the ad stops
  // showing by itself, and close is pressed only if the ad allows it.
  const long most = std::lround(kLongestAd / step_);
  for (long i = 0; i < most && sdk->showing() && !sdk->closable(); ++i) Frames(1);
  if (sdk->closable()) {
    ContextScope scope(host_.ctx());
    sdk->PressClose();
  }
  Frames(1);
}

void HostSeat::Leave(double seconds) {
  {
    // This scope must end before Launch below, which destroys the context it refers to.
    ContextScope scope(host_.ctx());
    host_.Quit();
  }
  // After Quit the host hands out the parked services, so this moves the very clock the next
  // launch takes over: the game wakes up `seconds` later.
  if (auto* clock = dynamic_cast<ManualClock*>(host_.services().clock.get())) clock->Advance(seconds);
  clock_ += seconds;
  host_.Launch();
  Frames(1);
}

Save HostSeat::Record() {
  ContextScope scope(host_.ctx());
  GameController* gc = Controller();
  // Hands out a copy, which later frames do not change; without a controller it is a default
  // record.
  return gc ? gc->sv : Save{};
}

}  // namespace busker
