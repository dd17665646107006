#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "crosspromo/CrossPromoClasses.h"
#include "platform/TimedRoutine.h"
#include "platform/Weak.h"

namespace busker {

class CorvaneMore;

// The requests to the cross-promotion server and the geolocation lookup. Each
// operation is a routine that the caller starts on a component (the panel) and
// may wait for; the routines share their results through the context: the
// device's location here, the current advertisement on CorvaneMore. Failures
// are silent apart from the log: nothing is stored and no callback runs.
struct CrossPromoServer {
  // Query pairs in the order they were added.
  using Params = std::vector<std::pair<std::string, std::string>>;
  using Callback = std::function<void(const std::string& body)>;

  struct Interaction {
    // One GET of ServerAdress/Branch<package>?<Params>&ip=..&geo=..&os=android.
    // Every value is percent-encoded, so a space or an "&" in a country code
    // cannot break the request or add a pair; keys and order stay as given.
    static TimedRoutine Send(std::string Branch, std::optional<Params> Params, Callback Callback);
    // Asks for an advertisement and keeps a readable answer in CurrentAd.
    static TimedRoutine GetAd(Weak<CorvaneMore> Shell);
  };

  struct Analytics {
    // Reports, started on the panel's Instance without waiting.
    static TimedRoutine SendImpression();
    static TimedRoutine SendClick();
    // The device's location, looked up once per process; none until then.
    static std::optional<GeoData>& UserGeoData();
  };

  struct UserDevice {
    // Fills UserGeoData once; a failed lookup stores the fallback record, so
    // the service is not asked again in this process.
    static TimedRoutine GetGeoInformation();
  };

  // The address Send would ask for (logged and fetched as it stands).
  static std::string RequestAddress(const std::string& branch, Params params);
};

}  // namespace busker
