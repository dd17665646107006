#pragma once
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "sim/PlayerSeat.h"

namespace busker {

class GameHost;

// The simulator's seat at a headless game: presses and taps go in as the
// scenario runner's do, frames run at a fixed step with the local clock and
// the ad timer moving along, and leaving the game quits it, moves the clock
// and launches it again as a new process would.
class HostSeat : public PlayerSeat {
 public:
  // The simulator's frame step; see the README on why it may be longer than
  // the window's 1/60 s.
  static constexpr double kStep = 1.0 / 20.0;

  HostSeat(GameHost& host, double step = kStep);

  void Wait(double seconds) override;
  bool Press(const std::string& name) override;
  bool Tap(const std::string& nameOrTag) override;
  bool TapSuper() override;
  bool Shown(const std::string& name) override;
  std::string Text(const std::string& name) override;
  float Energy() override;
  bool AdShowing() override;
  void WatchAd() override;
  void Leave(double seconds) override;
  Save Record() override;
  double Clock() const override { return clock_; }

 private:
  void Frames(long n);
  void TapAt(float x, float y);

  GameHost& host_;
  double step_;
  double clock_ = 0;
  std::ostringstream sink_;
  ScenarioRunner runner_;
};

}  // namespace busker
