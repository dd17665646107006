#pragma once
#include <string>

#include "core/Save.h"

namespace busker {

// What a player can do with the game and what he can see of it: the
// simulator plays through this and nothing else. Every action runs the frames
// it takes, so the game goes on while he acts; names are those of the screen
// objects (`Skills[3]`, `OpenPanel(0)`, `LevelUp`).
class PlayerSeat {
 public:
  virtual ~PlayerSeat() = default;

  // Lets the game run for this many seconds of the player's time.
  virtual void Wait(double seconds) = 0;
  // Presses a screen button; false when it is hidden or greyed out (then
  // nothing happens, as with a real press).
  virtual bool Press(const std::string& name) = 0;
  // Taps the nearest world object of that name or tag on screen; false when none shows.
  virtual bool Tap(const std::string& nameOrTag) = 0;
  // Taps a rich passer-by who can still be stopped; false when none shows.
  virtual bool TapSuper() = 0;
  virtual bool Shown(const std::string& name) = 0;
  virtual std::string Text(const std::string& name) = 0;
  // The energy bar's fill, 0 (empty) to 1 (full).
  virtual float Energy() = 0;
  // An ad covers the screen.
  virtual bool AdShowing() = 0;
  // Watches the ad on screen to its end and closes it.
  virtual void WatchAd() = 0;
  // Closes the game, lets `seconds` pass and opens it again.
  virtual void Leave(double seconds) = 0;
  // The record as the game keeps it now (for the run's log, as a player
  // reads his counters off the screen).
  virtual Save Record() = 0;
  // Seconds of the player's time since the run began, away time included.
  virtual double Clock() const = 0;
};

}  // namespace busker
