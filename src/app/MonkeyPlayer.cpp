/*
 * Plays random moves against a running game and tests a set of rules after each one. Play launches
 * the game if needed and checks it once before moving; then Act draws a move and carries it out
 * through the runner, Broken tests the state, and Observe counts what happened if nothing broke.
 * The moves share one random stream, so adding, dropping or reordering a draw changes the run a
 * seed gives. Broken also remembers the wallet and level for its next call, and mayHaveSpent_
 * tells it whether the move may have lowered the wallet.
 */
#include "app/MonkeyPlayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptNumbers.h"
#include "backends/desktop/SimulatedAdMediation.h"
#include "backends/headless/ManualClock.h"
#include "backends/headless/SwitchNetwork.h"
#include "core/CoinBooks.h"
#include "core/GameController.h"
#include "core/Save.h"
#include "events/Booster.h"
#include "events/StreetQuestions.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/LocalClock.h"
#include "platform/PrefsStore.h"
#include "world/Coin.h"
#include "world/CoinPart.h"

namespace busker {

namespace {
constexpr std::int64_t kDay = 86400;
// Leap days are left out, which is near enough for a jump of the clock.
constexpr std::int64_t kYear = 365 * kDay;

// Gives null when the ad service is of another kind or there is none. ActOnAd uses the result
// untested because Act has just found an ad showing.
SimulatedAdMediation* Sdk(ScenarioRunner& r) {
  return dynamic_cast<SimulatedAdMediation*>(r.host().services().ads.get());
}

// The fields of a record outside the ranges the game relies on, as the
// reader of the stored form names them; "" when every field is in range.
std::string OutOfRange(const std::string& stored) {
  Save read;
  SaveReading reading = ReadStoredSave(stored, read);
  // The coarse tests come first, since fields mean little in a record that cannot be read. Each
  // text is a predicate that the caller puts after its own subject, as in "the stored record lacks
  // entries of its lists".
  if (!reading.readable) return "is no JSON object";
  if (!reading.tutorialStated) return "has no tutorial step";
  if (!IsComplete(read)) return "lacks entries of its lists";
  std::string fields;
  for (const std::string& f : reading.fixed) fields += (fields.empty() ? "" : ", ") + f;
  return fields.empty() ? "" : "has " + fields + " out of range";
}
}  // namespace

MonkeyPlayer::MonkeyPlayer(ScenarioRunner& runner, std::uint64_t seed)
    // Its own stream, so the game's draws are those of a run without him.
    : runner_(runner), seed_(seed), random_(seed ^ 0x6d6f6e6b6579ULL) {}

bool MonkeyPlayer::Play(std::int64_t steps, std::string& error, std::ostream* trace) {
  GameHost& host = runner_.host();
  if (!host.running()) host.Launch();
  // This first check also sets the wallet and level that step one is compared with.
  if (std::string broken = Broken(); !broken.empty()) {
    error = "before the monkey's first move (seed " + std::to_string(seed_) + "): " + broken;
    return false;
  }
  for (std::int64_t i = 0; i < steps; ++i) {
    ++step_;
    // Cleared for each step and raised by the moves that may buy, so a purchase excuses a smaller
    // wallet in its own step alone.
    mayHaveSpent_ = false;
    std::string did;
    {
      // A relaunch makes a new context, so each step takes the one running now.
      ContextScope scope(host.ctx());
      did = Act();
    }
    if (trace) *trace << step_ << ' ' << did << '\n';
    // Called outside the move's scope: Broken and Observe each open their own on the context that
    // runs now, which a relaunch may have changed.
    const std::string broken = Broken();
    if (broken.empty()) Observe();
    if (!broken.empty()) {
      error = "monkey step " + std::to_string(step_) + " of seed " + std::to_string(seed_) + ", after " +
              did + ": " + broken + " (--seed " + std::to_string(seed_) + " plays the same run)";
      return false;
    }
  }
  return true;
}

// An ad on screen takes over the step. Otherwise the bounds are cumulative: of 1000 equal draws
// 300 tap, 320 press, 280 wait, 40 go to the background, 5 relaunch, 30 jump the clock and 25
// switch the ads or the network.
std::string MonkeyPlayer::Act() {
  if (SimulatedAdMediation* sdk = Sdk(runner_); sdk && sdk->showing()) return ActOnAd();
  const int roll = random_.Int(0, 999);
  if (roll < 300) return Tap();
  if (roll < 620) return Press();
  if (roll < 900) return Wait();
  if (roll < 940) return Background();
  if (roll < 945) {
    // Its first frame comes with the next step, under the new launch's context.
    runner_.host().Relaunch();
    return "relaunch";
  }
  if (roll < 975) return JumpClock(false);
  return SwitchAds();
}

// Of 100 draws 40 wait, 25 press the ad's own button, 15 watch to the end, 10 tap, 5 go to the
// background, 3 relaunch and 2 jump the clock.
std::string MonkeyPlayer::ActOnAd() {
  SimulatedAdMediation& sdk = *Sdk(runner_);
  const int roll = random_.Int(0, 99);
  if (roll < 40) return Wait();
  if (roll < 65) {
    // The button the ad shows now: skip during the countdown, close after.
    const bool close = sdk.closable();
    close ? sdk.PressClose() : sdk.PressSkip();
    runner_.StepFrames(1);
    return close ? "ad close (after its end)" : "ad close (skipped)";
  }
  if (roll < 80) {
    // Bounded at 3600 frames, so an ad that never becomes closable cannot hang the run; the step
    // then ends with the ad still up.
    for (int i = 0; i < 60 * 60 && sdk.showing() && !sdk.closable(); ++i) runner_.StepFrames(1);
    if (sdk.closable()) sdk.PressClose();
    runner_.StepFrames(1);
    return "ad watch";
  }
  if (roll < 90) return Tap();
  if (roll < 95) return Background();
  if (roll < 98) {
    runner_.host().Relaunch();
    return "relaunch (during an ad)";
  }
  return JumpClock(false);
}

std::string MonkeyPlayer::Tap() {
  // A tap may land on a shop button and buy.
  mayHaveSpent_ = true;
  const int roll = random_.Int(0, 3);
  // Rolls 0 and 1 tap a random point, 2 aims at a citizen and 3 at the cup. A target that is not
  // on screen falls through to the random point, which costs two more draws.
  if (roll >= 2) {
    glm::vec3 p;
    const char* what = roll == 2 ? "citizen" : "cup";
    if (runner_.OnScreen(what, p)) {
      runner_.TapAt(p.x, p.y);
      return std::string("tap ") + what;
    }
  }
  const glm::vec2 screen = runner_.host().ctx().screen.size;
  const float x = random_.Float(0, screen.x), y = random_.Float(0, screen.y);
  runner_.TapAt(x, y);
  // The report counts y from the opposite edge: on a screen 1000 high, a tap at y 300 is written
  // as 700.
  return "tap-screen " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(screen.y - y));
}

std::string MonkeyPlayer::Press() {
  std::vector<Button*> pressable;
  for (Button* b : runner_.host().ctx().scene->FindComponents<Button>())
    if (b->CanPress()) pressable.push_back(b);
  // With nothing to press, the step becomes a wait instead of being lost.
  if (pressable.empty()) return Wait();
  Button* b = pressable[static_cast<std::size_t>(random_.Int(0, static_cast<int>(pressable.size()) - 1))];
  // Copied before the press, in case the press changes the scene and takes the button with it.
  const std::string name = b->gameObject()->name;
  mayHaveSpent_ = true;
  b->Press();
  runner_.StepFrames(1);
  return "press " + name;
}

std::string MonkeyPlayer::Wait() {
  // Short waits dominate: 850 draws in 1000 give 1 to 30 frames, 145 give 30 to 300, and 5 give
  // 600 to 5400.
  const int roll = random_.Int(0, 999);
  long frames;
  if (roll < 850)
    frames = random_.Int(1, 30);
  else if (roll < 995)
    frames = random_.Int(30, 300);
  else
    frames = random_.Int(600, 5400);  // long enough for the timed events to come round
  runner_.StepFrames(frames);
  return "frames " + std::to_string(frames);
}

std::string MonkeyPlayer::Background() {
  GameHost& host = runner_.host();
  host.engine().Pause(true);
  std::string did = "pause";
  // Half the trips move the clock between pause and resume, so the game meets the gap on its
  // return. The argument keeps JumpClock from stepping a frame while paused; the frame after the
  // resume serves for both.
  if (random_.Int(0, 1) == 0) did += ", " + JumpClock(true);
  host.engine().Pause(false);
  runner_.StepFrames(1);
  return did + ", resume";
}

std::string MonkeyPlayer::JumpClock(bool inBackground) {
  auto* clock = dynamic_cast<ManualClock*>(runner_.host().services().clock.get());
  if (!clock) return "no clock to set";
  const std::int64_t first = ScriptNumbers::FirstClockSecond(), last = ScriptNumbers::LastClockSecond();
  const std::int64_t now = clock->Now();
  std::int64_t to = now;
  // Eight equal chances: four go forward, three go back by a span, and one goes to the first
  // second allowed.
  switch (random_.Int(0, 7)) {
    case 0: to = now + random_.Int(1, 3600); break;
    case 1: to = now + random_.Int(1, 30) * kDay; break;
    case 2: to = now + random_.Int(1, 40) * kYear; break;
    case 3: to = now - random_.Int(1, 3600); break;
    case 4: to = now - random_.Int(1, 30) * kDay; break;
    case 5: to = now - random_.Int(1, 40) * kYear; break;
    case 6: to = first; break;  // the Unix epoch
    default: to = now + random_.Int(3 * 3600, 12 * 3600); break;  // back after a night away
  }
  // A jump near either end is cut short, perhaps to nothing. The returned text gives the time
  // after this cut, which is the time really set.
  to = std::clamp(to, first, last);
  clock->Set(to);
  if (!inBackground) runner_.StepFrames(1);
  return "clock set " + LocalClock::Format(to);
}

std::string MonkeyPlayer::SwitchAds() {
  // One draw in four flips the network; without a SwitchNetwork the step goes on to the ad modes
  // instead.
  if (random_.Int(0, 3) == 0) {
    if (auto* n = dynamic_cast<SwitchNetwork*>(runner_.host().services().network.get())) {
      n->reachable = !n->reachable;
      runner_.StepFrames(1);
      return n->reachable ? "net on" : "net off";
    }
  }
  SimulatedAdMediation* sdk = Sdk(runner_);
  if (!sdk) return Wait();
  using Mode = SimulatedAdMediation::Mode;
  // Ready stands three times among six, so half the draws let ads work and each of the other modes
  // gets one in six.
  const Mode modes[] = {Mode::Ready, Mode::Ready, Mode::Ready, Mode::None, Mode::FailLoad, Mode::FailShow};
  const Mode m = modes[random_.Int(0, 5)];
  sdk->SetMode(m);
  runner_.StepFrames(1);
  return std::string("ads ") + SimulatedAdMediation::ModeName(m);
}

// Adds up coins that have not landed, coin parts, and the values waiting in COLLECTED_COINS. A
// value missed here or counted in two places would make Broken report an imbalance, so a new stage
// on the way to the wallet needs its own sum.
std::int64_t MonkeyPlayer::Owed() const {
  Context& ctx = runner_.host().ctx();
  std::int64_t owed = 0;
  for (Coin* c : ctx.scene->FindComponents<Coin>(true))
    if (c->gc && !c->landed()) owed += c->cost;
  for (CoinPart* p : ctx.scene->FindComponents<CoinPart>(true))
    if (p->gc) owed += p->cost;
  if (GameController* gc = GameController::Main())
    for (std::int32_t v : gc->COLLECTED_COINS) owed += v;
  return owed;
}

void MonkeyPlayer::Observe() {
  GameHost& host = runner_.host();
  ContextScope scope(host.ctx());
  GameController* gc = GameController::Main();
  if (!gc) return;
  seen_.launches = host.launches();
  // Counts beginnings, not steps: the states false, true, true, false, true add 2. Something that
  // opens and closes within one step is not seen.
  auto rose = [](bool now, bool& was, std::int64_t& count) {
    if (now && !was) ++count;
    was = now;
  };
  SimulatedAdMediation* sdk = Sdk(runner_);
  rose(sdk && sdk->showing(), wasShowing_, seen_.ads);
  const StreetQuestions* q = gc->questions.get();
  rose(q && q->questionOpened, wasQuestion_, seen_.questions);
  rose(gc->welcomeBackOpened, wasWelcome_, seen_.welcomeBacks);
  rose(gc->sv.boosterTime > 0, wasBooster_, seen_.boosters);
  // Adds the difference because one step may bring several levels: from 3 to 5 adds 2. The
  // starting -1 keeps the level first found from counting as a gain.
  if (seenLevel_ >= 0 && gc->sv.level > seenLevel_) seen_.levels += gc->sv.level - seenLevel_;
  seenLevel_ = gc->sv.level;
  if (lastStreet_ >= 0 && gc->sv.location != lastStreet_) ++seen_.streets;
  lastStreet_ = gc->sv.location;
}

std::string MonkeyPlayer::Seen() const {
  return std::to_string(seen_.launches) + " launches, " + std::to_string(seen_.ads) + " ads shown, " +
         std::to_string(seen_.questions) + " street questions, " + std::to_string(seen_.welcomeBacks) +
         " welcome-backs, " + std::to_string(seen_.boosters) + " boosters, " + std::to_string(seen_.levels) +
         " levels up, " + std::to_string(seen_.streets) + " street changes";
}

std::string MonkeyPlayer::Broken() {
  GameHost& host = runner_.host();
  if (!host.running()) return "the game is not running";
  Context& ctx = host.ctx();
  ContextScope scope(ctx);
  GameController* gc = GameController::Main();
  if (!gc) return "there is no game controller";
  const Save& sv = gc->sv;

  // The live record is put through the stored form and its reader, so it is held to the same
  // ranges as the record in the store below.
  if (std::string bad = OutOfRange(SaveToJson(sv)); !bad.empty()) return "the record the game holds " + bad;
  if (sv.location > gc->GetMaxLocation())
    return "the street " + std::to_string(sv.location) + " is not unlocked at level " + std::to_string(sv.level);

  // A wallet that falls without a purchase has wrapped or lost coins; a
  // level never goes back.
  if (lastCoins_ >= 0 && sv.coins < lastCoins_ && !mayHaveSpent_)
    return "the wallet fell from " + std::to_string(lastCoins_) + " to " + std::to_string(sv.coins) +
           " without a purchase";
  // The remembered level belongs to the player, not to the game, so a relaunch that loads an older
  // level is caught too.
  if (sv.level < lastLevel_)
    return "the level went back from " + std::to_string(lastLevel_) + " to " + std::to_string(sv.level);
  // Updated once both comparisons have passed, even if a later rule then fails.
  lastCoins_ = sv.coins;
  lastLevel_ = sv.level;

  SimulatedAdMediation* sdk = Sdk(runner_);
  const bool adShowing = sdk && sdk->showing();
  if (ctx.time.timeScale <= 0 && !adShowing) return "the game stands still with no ad on screen";

  const CoinBooks& books = ctx.Statics<CoinBooks>();
  // With 50 thrown and 30 paid, exactly 20 must still be on the way; more means coins made from
  // nothing or paid late, less means coins lost or paid twice.
  if (const std::int64_t owed = Owed(); books.thrown != books.paid + owed)
    return "the coins do not add up: " + std::to_string(books.thrown) + " thrown, " +
           std::to_string(books.paid) + " paid, " + std::to_string(owed) + " on their way";

  PrefsStore* prefs = ctx.services.prefs.get();
  if (!prefs) return "there is no store";
  // This holds before the first move as well, so launching must already have left a record in the
  // store.
  if (!prefs->HasKey(kRecordKey)) return "the store holds no record";
  if (std::string bad = OutOfRange(prefs->GetString(kRecordKey)); !bad.empty())
    return "the stored record " + bad;
  return "";
}

}  // namespace busker
