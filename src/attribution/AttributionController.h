#pragma once
#include "platform/Component.h"

namespace busker {

// Reports launches and returns to the attribution SDK: one connect when the
// game scene starts (so also after every change of location) and one each
// time the app comes back from the background. The API key is a setting of
// the build; without one the hook stays quiet. The key is never logged.
class AttributionController : public Component {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void AttributionConnect();
};

}  // namespace busker
