#pragma once
#include <map>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "platform/Weak.h"
#include "sim/PlayerSeat.h"

namespace busker {

class GameController;
class GameHost;

// The simulator's seat at a headless game: presses and taps go in as the
// scenario runner's do, frames run at a fixed step with the local clock and
// the ad timer moving along, and leaving the game quits it, moves the clock
// and launches it again as a new process would.
class HostSeat : public PlayerSeat {
 public:
  // The frame step of scripted runs, 60 a second as the window aims for: a
  // longer one would let each of a passer-by's steps start later (see the
  // README), so it is only an option.
  static constexpr double kStep = 1.0 / 60.0;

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
  // The screen object of that name, looked up once per scene: the player
  // looks many times a second and a search walks the whole scene.
  GameObject* Find(const std::string& name);
  GameController* Controller();

  GameHost& host_;
  double step_;
  double clock_ = 0;
  std::ostringstream sink_;
  ScenarioRunner runner_;
  std::map<std::string, Weak<GameObject>> found_;
  Weak<GameController> gc_;
};

}  // namespace busker
