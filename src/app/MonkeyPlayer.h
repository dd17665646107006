#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/Random.h"

namespace busker {

class ScenarioRunner;

// A player who knows nothing of the game and tries everything: each step,
// drawn from a source seeded by the run's seed, is a tap somewhere on the
// screen or on a passer-by or the cup, a press of a button that shows, a
// wait, a trip to the background, a relaunch, a jump of the local clock, or
// a change in how the ad network or the internet answers; while an ad is on
// screen he watches it, skips it or closes it instead of pressing the street's
// buttons beneath it. After every step he checks what must always hold, and
// the first rule broken stops him with the step, the seed and what he did,
// so the same run can be played again. Steps are counted over every `monkey`
// line of a script: the source goes on where the last one stopped.
class MonkeyPlayer {
 public:
  MonkeyPlayer(ScenarioRunner& runner, std::uint64_t seed);

  // Plays `steps` steps; false with the reason at the first broken rule.
  // With `trace`, each step is written there as it is played.
  bool Play(std::int64_t steps, std::string& error, std::ostream* trace = nullptr);
  // The first rule that does not hold now, or "" when all do: wallet and
  // progress never negative nor wrapped, every level and item within its
  // range, no frozen game without an ad on screen, every thrown coin paid
  // once, and a stored record that reads back clean.
  std::string Broken();

  std::int64_t stepsPlayed() const { return step_; }
  // What the game went through while he played, as one line.
  std::string Seen() const;

 private:
  // One step; returns what was done, as a script line would say it.
  std::string Act();
  std::string ActOnAd();
  std::string Tap();
  std::string Press();
  std::string Wait();
  std::string Background();
  std::string JumpClock(bool inBackground);
  std::string SwitchAds();
  // What is on its way to the wallet now, and the books' balance it must match.
  std::int64_t Owed() const;
  // Counts what the step brought: ads, dialogs, boosters, new levels.
  void Observe();

  ScenarioRunner& runner_;
  std::uint64_t seed_;
  Random random_;
  std::int64_t step_ = 0;
  // The wallet and level after the last step, and whether it may spend.
  std::int64_t lastCoins_ = -1;
  std::int64_t lastLevel_ = -1;
  bool mayHaveSpent_ = false;
  struct Seen {
    std::int64_t launches = 0, ads = 0, questions = 0, welcomeBacks = 0, boosters = 0,
                 levels = 0, streets = 0;
  } seen_;
  bool wasShowing_ = false, wasQuestion_ = false, wasWelcome_ = false, wasBooster_ = false;
  int lastStreet_ = -1;
  std::int64_t seenLevel_ = -1;
};

}  // namespace busker
