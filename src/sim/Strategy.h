#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameCatalogue.h"
#include "core/Save.h"

namespace busker {

// How a simulated player plays: what he buys first, how he keeps the energy
// up, how often he empties the cup, whether he watches rewarded ads, and
// whether he plays on or only looks in a few times a day. The purchase choice
// reads only what the shop cards show (prices, locks, owned levels), worked
// out of the record with the game's own formulas.
class Strategy {
 public:
  enum class Buying { Cheapest, BestValue };

  std::string name;
  Buying buying = Buying::Cheapest;
  float energyFloor = 0.3f;  // taps the energy button when the bar is below this
  int collectAt = 10;        // empties the cup once this many coins wait in it
  bool tapsPassers = false;  // taps passers-by to make them stop
  bool watchesAds = false;   // takes every rewarded ad the game offers
  // Sessions: 0 plays on without a break; otherwise he plays firstSession
  // seconds, then leaves for awaySeconds and comes back for `session`.
  double session = 0, firstSession = 0, awaySeconds = 0;

  // greedy, value, tapper, idle; false for any other name.
  static bool Named(const std::string& name, Strategy& out);
  static std::vector<std::string> Names();

  struct Purchase {
    ShopTab tab = ShopTab::Skills;
    std::int32_t item = -1;
    std::int32_t price = 0;
    bool valid() const { return item >= 0; }
  };
  // What he wants next: the cheapest item he can pay now (Cheapest), or the
  // unlocked item that adds most to a coin per coin of its price, counting
  // its further levels, even when he must save for it (BestValue). None
  // when nothing is left to want.
  Purchase Next(const Save& sv) const;

  // Every item that is open to buy: requirements met and not at its top.
  static std::vector<Purchase> Open(const Save& sv);
  // What a coin is worth on average over his performances in turn (a
  // class-1 passer-by, no booster): the measure of an item's value.
  static double MeanCoin(const Save& sv);
  // The record after buying it, and the item's level in a record.
  static Save After(const Save& sv, const Purchase& p);
  static std::int32_t LevelOf(const Save& sv, const Purchase& p);
  // The item's next level after `sv`, none at its top.
  static Purchase NextLevel(const Save& sv, const Purchase& p);
  // The screen names of its tab, its button and its tab's close button.
  static std::string TabButton(ShopTab tab);
  static std::string ItemButton(const Purchase& p);
  static std::string CloseButton(ShopTab tab);
};

}  // namespace busker
