#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// The special offer: 30 seconds of game time after the last one (and after
// any dialog has closed), while a rewarded ad is ready, a pulsing button shows
// for ten seconds. Tapped, it opens the offer dialog, whose ad pays
// 50 × (level + 1) coins and fills the energy. The four kinds differ only in
// their pictures and come in a shuffled order, reshuffled after every four.
// The routine runs once per run, for the rest of it; a tap ends the button's
// ten-second window by its handle.
class SpecialOffer : public Component {
 public:
  Weak<GameController> gc;

  bool specialEject = false;
  bool adOfferOpened = false;
  std::int32_t adOfferCost = 0;
  std::vector<std::int32_t> adOfferTypes;
  std::int32_t adOfferType = 0;

  static constexpr float kPause = 30;
  static constexpr float kWindow = 10;

  // Starts the routine unless it runs.
  void BeginOffers();
  bool specialCoroutineStarted() const { return routine_.running(); }

  void SpecialButton();
  void AdOfferBtton();
  void GetRewardAdOffer();
  void CloseAdOffer();

 private:
  TimedRoutine SpecialCoroutine();
  TimedRoutine SpecialWindow();
  void ShowKind(std::int32_t kind);
  RoutineHandle routine_;
  RoutineHandle window_;
};

}  // namespace busker
