#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "core/Save.h"
#include "sim/PlayerSeat.h"
#include "sim/Strategy.h"

namespace busker {

// One minute of a simulated run, as the player's counters showed at its end.
struct SimMinute {
  std::int32_t minute = 0;    // minutes of the player's time since the run began
  std::int32_t level = 1;     // as shown, from 1
  std::int32_t location = 1;  // the street he plays in, from 1
  std::int32_t coins = 0;     // the wallet
  std::int64_t income = 0;    // coins that came into the wallet during the minute
  std::string purchases;      // what he bought in it, by button: "Skills[0] Personal[2]"
};

// A whole run: its rows, and the hours at which each street opened.
struct SimRun {
  std::string strategy;
  std::uint64_t seed = 1;
  std::vector<SimMinute> minutes;
  Save last;  // the record when the run ended

  // Hours from the start to the first minute in which street k (2..6, as
  // shown) was open; below 0 when it never opened.
  double UnlockHours(int street) const;

  void WriteCsv(std::ostream& out) const;
  // Reads what WriteCsv wrote; false with a reason when the text is not such a table.
  static bool ReadCsv(std::istream& in, SimRun& out, std::string& error);
};

// Plays the game through a seat the way a strategy says, for a number of
// hours of the player's time, and logs each minute. The player decides about
// four times a second of game time; in between the game runs. His few
// choices of chance (which answer to a street question) come from his own
// random source, seeded with the run, so a seed repeats the run exactly.
class Simulation {
 public:
  // How often the player looks at the screen and acts, in seconds.
  static constexpr double kTick = 0.25;

  Simulation(PlayerSeat& seat, Strategy strategy, std::uint64_t seed);

  // progress gets the share of the run done, now and then.
  SimRun Run(double hours, const std::function<void(double)>& progress = {});

 private:
  void Act();
  bool Dialogs();
  bool Tutorial(const Save& sv);
  void KeepEnergy();
  void Collect();
  void Events();
  void Shop(const Save& sv);
  bool Buy(const Strategy::Purchase& p, bool paid);
  void TakeAd(const std::string& button, const std::string& otherwise);
  void Away(double seconds);
  void Sample();
  void Rows(const Save& sv, double upTo);

  PlayerSeat& seat_;
  Strategy strategy_;
  std::mt19937_64 random_;
  SimRun run_;
  double nextMinute_ = 60;
  double nextShop_ = 0;
  double nextPasserTap_ = 0;
  std::int32_t lastCoins_ = 0;
  std::int64_t spent_ = 0;
  std::string bought_;
};

}  // namespace busker
