#pragma once
#include <optional>
#include <string>

#include "crosspromo/CrossPromoClasses.h"
#include "crosspromo/CrossPromoEnums.h"
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class Image;
class Label;

// The cross-promotion panel: launches the server requests, plays the promoted
// video on its screen image and reports impressions and clicks. When it is on
// screen is decided by the game controller's cycle alone; Play and Hide only
// start and stop a launch. Its routines run in game time beside the game, and
// a Hide during a launch is noticed before anything plays.
class CorvaneMore : public Component {
 public:
  // The picture the video player draws into and the screen image shows.
  static constexpr const char* kVideoTexture = "crosspromo_video";

  // State shared by every panel of the process (the reports run on Instance).
  struct Statics {
    CrossPromoEnums::CrossPromoStatus CrossPromoStatus = CrossPromoEnums::CrossPromoStatus::Offline;
    std::optional<AdPreset> CurrentAd;
    Weak<CorvaneMore> Instance;
  };
  static Statics& State();

  // The screen the video shows on; its object is shown once a video plays.
  Weak<Image> CrossPromoPlayer;
  Weak<Label> GameTitle;
  Weak<Label> ButtonTitle;

  void Awake() override;
  void OnEnable() override;

  void Play();
  void Hide();
  // Bound to the panel's button.
  void Click();

 private:
  void Launch();
  TimedRoutine Coroutine_Launch();
  TimedRoutine Coroutine_Play();
};

}  // namespace busker
