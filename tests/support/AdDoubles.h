#pragma once
#include <memory>

#include "backends/headless/ManualTimer.h"
#include "backends/headless/ScriptedAdSdk.h"
#include "backends/headless/SwitchNetwork.h"
#include "platform/Services.h"

namespace busker::test {

// The outside services an ad test drives by hand: the scriptable ad SDK, a
// timer moved by the test and a network switch. A shown ad stays on screen
// until the test closes it.
struct AdDoubles {
  void InstallAdDoubles(Services& services) {
    auto a = std::make_unique<ScriptedAdSdk>();
    sdk = a.get();
    services.ads = std::move(a);
    auto t = std::make_unique<ManualTimer>();
    timer = t.get();
    services.timer = std::move(t);
    auto n = std::make_unique<SwitchNetwork>();
    network = n.get();
    services.network = std::move(n);
    sdk->showSeconds = -1;
  }

  ScriptedAdSdk* sdk = nullptr;
  ManualTimer* timer = nullptr;
  SwitchNetwork* network = nullptr;
};

}  // namespace busker::test
