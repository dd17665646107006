#pragma once
#include <cstdint>

#include "events/AFKTime.h"
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// Offline earnings: the local time the game was left is stored under "at"
// when it goes to the background or quits; on launch (after the game
// controller's start-up) and on every return the seconds since then go to
// the welcome-back dialog, which caps and pays them. Nothing is offered
// before the tutorial's fifth step.
//
// Each absence is offered once: a return reported together with the launch
// only reopens a dialog still up, and never pays again after it was
// collected. A clock set back pays nothing and never moves the stored time
// backwards, so the same hours cannot be counted twice. A stored time that
// is no real date pays nothing until the next leave overwrites it.
class AfkController : public Component {
 public:
  Weak<GameController> gc;
  bool initSave = false;
  AFKTime at;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void InitSave();
  std::int32_t CalculateAfkGold() const;
  void Save();

 private:
  void Offer();
  void StoreLastSeen();
  bool atReadable_ = true;  // "at" held a record at all
  bool offered_ = false;    // this absence has been offered
};

}  // namespace busker
